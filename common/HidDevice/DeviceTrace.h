#pragma once
// The device link's debugger output (connections, image dumps, every parameter write), written
// only when a developer asks for it: the level comes from the TEVARO_LOG environment variable,
// read once, at the first question. Unset, empty, "0" or anything but a digit is off. Off,
// nothing is formatted or written: OutputDebugString raises an exception for each line, and a
// parameter write runs on every frame of a drag, the start image's dump on every start.

class DeviceTrace {
 public:
  enum Level {
    kOff = 0,
    kEvents = 1,  // connections, imports, exports and the start image (a dump is one event)
    kWrites = 2,  // also every parameter write
  };
  static constexpr const char* kVariable = "TEVARO_LOG";

  // Whether lines of that level are written.
  static bool On(int level);
  // The level in force: the environment's, unless one was set.
  static int Current();
  // A level for the rest of the process, in place of the environment's (tests, tools).
  static void Set(int level);
  // The level a value of the variable asks for: its decimal digits, at most kWrites; null
  // (unset) and anything else are off.
  static int Parse(const char* value);
  // The level the environment asks for now (Current reads it once).
  static int FromEnvironment();
  // The line, when its level is on.
  static void Write(int level, const char* line);
};
