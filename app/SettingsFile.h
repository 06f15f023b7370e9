// config.ini, the program's settings file, read and written so that nothing in it is lost:
// - It is read as UTF-8, with or without a signature, or as UTF-16 with a byte-order mark (either
//   byte order), and written as UTF-8 without a signature.
// - A line is damaged when it holds a NUL or another control character (the tab aside), bytes
//   that are no text in the file's encoding, a byte-order mark, or when it is none of: a blank
//   line, a comment (';' or '#'), a section ("[name]", then nothing or a comment) or a setting
//   ("key = value" with a key). Damaged lines are left out and the rest is read. A damaged line
//   that may have named a section (it holds '[' or ']') takes the settings after it with it, up
//   to the next good section line: which section they belong to is not known.
// - Only the program's own sections (given by name; all of them when none are given) are read
//   into the settings. The good lines of every other section are kept as they are, in their
//   order, and written back before the program's sections, which the settings lay out: what
//   the program does not use costs it no parsing and is never laid out anew, so a file never
//   grows by being saved beyond what the program's own settings add.
// - A damaged file, or one that cannot be read whole (larger than kMaxBytes, more than
//   kMaxOtherBytes of other sections, settings that a save would write larger than kMaxBytes, a
//   folder, no access), is renamed aside before anything is written: to "config.ini.bad", where
//   earlier ones move on to "config.ini.bad.1", ".bad.2" and so on (the newest is always
//   ".bad"). A file that another program holds so that it cannot be read (a sharing violation, a
//   lock) is nothing of the kind: it is left as it is, and so is one that cannot be renamed. A
//   file left at the start's reading is never written while the program runs.
// - The first Load is the start's one reading: it decides, for the whole run, whether the file
//   may be written and what the program knows of it (its other sections, what it holds). A later
//   Load reads as Reread does, and neither changes any of that: a file the program could not read
//   stays unwritten however well it reads later, and a save writes what the program holds, not
//   what a later read found. Nothing is written before the first Load.
// - It is written only when what it would hold changes, through a temporary file renamed over
//   it (FileBytes: the fixed name, or a unique one when that cannot be cleared), so a close that
//   changed nothing touches no disk. Whether the settings changed is told from the program's
//   own sections alone.
// - The first Load deals with what saves cut off in earlier runs left beside the file: when the
//   file is missing, the newest leftover that is whole (it reads without damage and ends with a
//   line break, as every save ends) becomes the file, the only copy of a first save cut off
//   between its write and its rename; every other leftover is removed. The program calls it only
//   once it knows it is the one instance, so no save of a running program is taken for one.
// UI thread (the application object's).
#pragma once
#include <SimpleIni.h>

#include <cstddef>
#include <string>
#include <vector>

class SettingsFile {
 public:
  // A file is read when it takes at most kMaxBytes, its other sections at most kMaxOtherBytes,
  // and a save of what it holds would write at most kMaxBytes too. The rest is room for the
  // program's own settings (a real file's are a few hundred bytes): a file read is written again
  // with them changed, and read again.
  static constexpr size_t kMaxOtherBytes = 16 * 1024 * 1024;
  static constexpr size_t kMaxOwnBytes = 1024 * 1024;
  static constexpr size_t kMaxBytes = kMaxOtherBytes + kMaxOwnBytes;

  enum class Outcome {
    kRead,      // read whole and without damage
    kMissing,   // no file (or no path): nothing read
    kSetAside,  // damaged or unreadable, renamed aside (SetAsidePath); what could be read is in
    kLeft,      // held by another, or damaged or unreadable and could not be renamed: left
  };

  // Why the last Save failed.
  enum class SaveFailure {
    kNone,
    kNotWritable,  // no path, not read yet, or left unread at the start
    kTooLarge,     // a file the next start would not read
    kWrite,        // the system refused the write (LastSaveError)
  };

  // No path: nothing is read or written. The program's own sections are named as the settings
  // name them (letter case of ASCII letters aside); none named are all sections.
  explicit SettingsFile(std::wstring path = std::wstring(),
                        std::vector<std::wstring> ownSections = {})
      : m_path(std::move(path)), m_ownSections(std::move(ownSections)) {}

  // Empties the settings and reads the file into them by the rules above. The first call is the
  // program's own reading at start, which decides; every later one is a Reread.
  Outcome Load(CSimpleIniW* settings);
  // Reads the file again into other settings (emptied first), as Load would read it now, for a
  // reader of what the file holds. Whether the file may be written, its other sections and what
  // the program knows it holds stay as Load left them. A damaged or unreadable file is set aside
  // (kSetAside, and the next Save writes one anew) only while the file may be written; else, or
  // when the rename fails, it is left as it is (kLeft). What could be read is in either way.
  Outcome Reread(CSimpleIniW* settings);
  // Writes the settings, after the other sections kept from the first Load, when they differ from
  // what the file holds as far as it is known. False without a path, before the first Load, for
  // a file that was left unread, for settings that would make a file larger than kMaxBytes
  // (which the next start would set aside; the file stays as it is), or when the write failed;
  // LastSaveFailure tells which.
  bool Save(const CSimpleIniW& settings);

  const std::wstring& Path() const { return m_path; }
  // The name the last damaged file was given.
  const std::wstring& SetAsidePath() const { return m_setAside; }
  // True once the first Load found a file it may write (or none).
  bool Writable() const { return m_writable; }
  // The leftover of a save cut off that the first Load made the file, or empty.
  const std::wstring& TakenLeftover() const { return m_takenLeftover; }
  SaveFailure LastSaveFailure() const { return m_saveFailure; }
  // The system's error code of a failed write.
  unsigned long LastSaveError() const { return m_saveError; }

 private:
  enum class Reading { kWhole, kMissing, kHeld, kBad };

  void Forget();
  // The first Load's dealing with leftovers of saves cut off.
  void TakeLeftovers();
  bool Fail(SaveFailure failure, unsigned long error = 0);
  // Reads and decodes the file: the program's sections into the settings, the good lines of the
  // others into *others, and the program's sections as a save would lay them out into *own.
  // kHeld for a file another program holds; kBad for a damaged or unreadable file, or one whose
  // settings a save would make too large (nothing is read then); what could be read of a damaged
  // one is in.
  Reading Read(CSimpleIniW* settings, std::string* others, std::string* own) const;
  // Renames the file aside; false (nothing changed) when it cannot be renamed.
  bool SetAside();

  std::wstring m_path;
  std::vector<std::wstring> m_ownSections;
  std::wstring m_setAside;
  std::wstring m_takenLeftover;
  bool m_loaded = false;
  bool m_writable = false;
  SaveFailure m_saveFailure = SaveFailure::kNone;
  unsigned long m_saveError = 0;
  // The good lines of the other sections last read, as UTF-8.
  std::string m_others;
  // What the file holds of the program's sections as far as the program knows (their layout
  // last read or written); unknown while there is no file.
  bool m_known = false;
  std::string m_knownOwn;
};

// Reads config.ini's bytes into the settings (emptied first): true when nothing of them was
// damaged; the settings hold what could be read either way. With `ownSections` named, only
// those sections are read into the settings and the good lines of all others (and of lines
// before any section) are appended to *others as UTF-8.
bool DecodeSettings(const std::string& bytes, CSimpleIniW* settings,
                    const std::vector<std::wstring>* ownSections = nullptr,
                    std::string* others = nullptr);

// Renames the file aside as "<path>.bad", moving earlier ones on to "<path>.bad.1", ".bad.2" ...
// The new name, or an empty one when a rename failed (the file is then where it was).
std::wstring SetFileAside(const std::wstring& path);
