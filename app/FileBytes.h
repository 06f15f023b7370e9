// Whole small files: read with a size limit, and replaced so that the old file stays whole until
// the new one is complete. Only ordinary files on a disk are read: never a folder, a device or a
// pipe, whose reading could block or never end.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Why a file was not read.
enum class FileReadError {
  kNone,
  kMissing,     // neither the file nor (for a path in a missing folder) its folder exists
  kNotAFile,    // a folder, a device or a pipe
  kTooLarge,    // larger than asked for; nothing of it is read
  kHeld,        // another program holds it so that it cannot be read (a sharing violation, a
                // lock): nothing is wrong with the file itself
  kUnreadable,  // anything else: no access, a failed read
};

// Reads the whole file when it is an ordinary file of at most maxBytes. It is opened for reading
// with every kind of sharing, as the runtime's plain reads open a file, so that a program that
// holds it open and shares it (an editor, a sync tool) does not keep it from being read. False
// for anything else (nothing of it is read then), with the reason in *error when asked.
bool ReadSmallFile(const std::wstring& path, size_t maxBytes, std::string* out,
                   FileReadError* error = nullptr);

// Whether the path names an ordinary file of at most maxBytes, judged without reading any of it
// (a name that stands for a device, such as "CON" or "com1.orv", is not even opened).
bool IsSmallDiskFile(const std::wstring& path, size_t maxBytes);

// Whether the last part of a path is one of the system's reserved device names ("CON", "PRN",
// "AUX", "NUL", "CONIN$", "CONOUT$", "COM1".."COM9", "LPT1".."LPT9" and their superscript-digit
// forms), in any case, judged on the part before its first dot without trailing blanks
// ("con .txt" too).
bool IsDeviceName(const std::wstring& path);

// ---- Replacing a file ------------------------------------------------------------------------
// A file is replaced through a temporary file beside it, named for the target so that it is known
// for the program's own: the fixed name "<target>.tvr.tmp" (ReplacementPath), or a unique one,
// "<target>.<8 hex digits>.tvr.tmp". The temporary file is created new and held open, shared
// for reading, writing and deleting, from its creation until it bears the target's name (or is
// removed): so no one else's save can write into it or take its name, and a cleanup that finds
// it held (RemoveLeftover) knows a save is running and leaves it.
constexpr const wchar_t* kReplacementSuffix = L".tvr.tmp";

enum class TemporaryName {
  // The fixed name when it is free or can be cleared (a leftover that is not held, read-only or
  // not); else a unique one, so that a folder of that name, a leftover that cannot be removed
  // or one held by another program blocks no save.
  kFixedFirst,
  // Always a unique name: for a folder that several programs or users save into at once, so that
  // each save reports what became of its own bytes.
  kUnique,
};

// Writes the bytes into a temporary file (as `naming` says), then renames it over `path` in one
// step. The temporary file's data is flushed to the disk before it replaces an existing file, so
// that a crash cannot leave the name on data that never reached the disk; a new file is not
// flushed (a crash loses nothing that was there). On any failure the temporary file is removed,
// an existing file at `path` is left as it was, and *error (when asked) holds the system's error
// code of the step that failed.
bool ReplaceFileWith(const std::wstring& path, const std::string& bytes,
                     TemporaryName naming = TemporaryName::kFixedFirst,
                     unsigned long* error = nullptr);

// The fixed temporary name of `path`.
std::wstring ReplacementPath(const std::wstring& path);
// Whether a file name (without a folder) is one of the temporary names of a replacement of the
// file named `targetName`: the fixed one or a unique one (letter case aside, as file names).
bool IsReplacementName(const std::wstring& fileName, const std::wstring& targetName);
// The temporary files of replacements of `path` that lie beside it (full paths): what saves cut
// off left, or saves running now.
std::vector<std::wstring> ReplacementsOf(const std::wstring& path);
// Removes a temporary file that a save cut off left: one that no save holds (in this or another
// process), cleared of read-only first. True when the name is free afterwards; false when it is
// still there (held by a save running, a folder, no access).
bool RemoveLeftover(const std::wstring& temporary);
// Removes every leftover of replacements of `path` (RemoveLeftover of each of ReplacementsOf).
void RemoveLeftoversOf(const std::wstring& path);
