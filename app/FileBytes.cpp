#include "FileBytes.h"

#include <windows.h>

#include <cwchar>

#include "FindHandle.h"

namespace {

constexpr DWORD kChunk = 1 << 20;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : m_handle(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_handle; }
  bool Close() {
    if (!IsOpen()) return true;
    const bool ok = CloseHandle(m_handle) != FALSE;
    m_handle = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE m_handle;
};

// The size of the next transfer of at most one chunk.
DWORD NextPart(size_t total, size_t done) {
  return static_cast<DWORD>(total - done < kChunk ? total - done : kChunk);
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD part = NextPart(bytes.size(), done);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, part, &written, nullptr)) return false;
    if (written != part) return false;
    done += part;
  }
  return true;
}

// The name after the last separator.
std::wstring LastPart(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Paths into the system's device namespace ("\\.\COM1", "\\.\pipe\x") name no file.
bool IsDevicePath(const std::wstring& path) {
  return path.size() >= 4 && (path[0] == L'\\' || path[0] == L'/') &&
         (path[1] == L'\\' || path[1] == L'/') && path[2] == L'.' &&
         (path[3] == L'\\' || path[3] == L'/');
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Shared every way: another program's handle, whatever it does with the file, does not keep it
// from being read (the runtime's plain read shares reading and writing).
HANDLE OpenForReading(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsHeldError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

FileReadError OpenError(const std::wstring& path, DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    return FileReadError::kMissing;
  }
  if (IsHeldError(error)) return FileReadError::kHeld;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return FileReadError::kNotAFile;
  }
  return FileReadError::kUnreadable;
}

// The size of an open ordinary file; false for a device, a pipe or a failed query.
bool DiskFileSize(HANDLE file, unsigned long long* size) {
  LARGE_INTEGER value;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &value) || value.QuadPart < 0) {
    return false;
  }
  *size = static_cast<unsigned long long>(value.QuadPart);
  return true;
}

FileReadError ReadOpenFile(HANDLE file, size_t maxBytes, std::string* out) {
  unsigned long long size = 0;
  if (!DiskFileSize(file, &size)) return FileReadError::kNotAFile;
  if (size > maxBytes) return FileReadError::kTooLarge;
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD part = NextPart(bytes.size(), done);
    DWORD read = 0;
    if (!ReadFile(file, &bytes[done], part, &read, nullptr)) {
      return IsHeldError(GetLastError()) ? FileReadError::kHeld : FileReadError::kUnreadable;
    }
    if (read != part) return FileReadError::kUnreadable;
    done += part;
  }
  out->swap(bytes);
  return FileReadError::kNone;
}

}  // namespace

bool ReadSmallFile(const std::wstring& path, size_t maxBytes, std::string* out,
                   FileReadError* error) {
  FileReadError result = FileReadError::kNotAFile;
  if (out != nullptr && !IsDeviceName(path) && !IsDevicePath(path)) {
    FileHandle file(OpenForReading(path));
    result = file.IsOpen() ? ReadOpenFile(file.Get(), maxBytes, out)
                           : OpenError(path, GetLastError());
  }
  if (error != nullptr) *error = result;
  return result == FileReadError::kNone;
}

bool IsSmallDiskFile(const std::wstring& path, size_t maxBytes) {
  if (path.empty() || IsDeviceName(path) || IsDevicePath(path)) return false;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) ||
      ((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) >
          maxBytes) {
    return false;
  }
  // What the name leads to once opened decides.
  FileHandle file(OpenForReading(path));
  unsigned long long size = 0;
  return file.IsOpen() && DiskFileSize(file.Get(), &size) && size <= maxBytes;
}

bool IsDeviceName(const std::wstring& path) {
  static const wchar_t* const kReserved[] = {
      L"CON",  L"PRN",  L"AUX",  L"NUL",       L"CONIN$",    L"CONOUT$",
      L"COM1", L"COM2", L"COM3", L"COM4",      L"COM5",      L"COM6",
      L"COM7", L"COM8", L"COM9", L"COM\u00B9", L"COM\u00B2", L"COM\u00B3",
      L"LPT1", L"LPT2", L"LPT3", L"LPT4",      L"LPT5",      L"LPT6",
      L"LPT7", L"LPT8", L"LPT9", L"LPT\u00B9", L"LPT\u00B2", L"LPT\u00B3"};
  const std::wstring name = LastPart(path);
  size_t base = name.find(L'.');
  if (base == std::wstring::npos) base = name.size();
  while (base > 0 && name[base - 1] == L' ') --base;
  for (const wchar_t* reserved : kReserved) {
    if (CompareStringOrdinal(name.c_str(), static_cast<int>(base), reserved,
                             static_cast<int>(wcslen(reserved)), TRUE) == CSTR_EQUAL) {
      return true;
    }
  }
  return false;
}

namespace {

constexpr size_t kSuffixLength = 8;  // ".tvr.tmp"
constexpr size_t kTagLength = 8;     // the hex digits of a unique name
// Unique names tried before a save gives up (each taken one is another save's or a leftover).
constexpr unsigned kUniqueTries = 64;

bool EqualIgnoringCase(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength) {
  return CompareStringOrdinal(a, static_cast<int>(aLength), b, static_cast<int>(bLength), TRUE) ==
         CSTR_EQUAL;
}

bool IsHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// The folder part of a path, with its separator ("" for a bare name).
std::wstring FolderPart(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// "<path>.<tag>.tvr.tmp", the tag 8 hex digits mixed from the process id and the attempt, so that
// processes start at different names; a name already taken (a save running, a leftover of an
// earlier process of the same id) moves on to the next attempt.
std::wstring UniqueReplacementPath(const std::wstring& path, unsigned attempt) {
  const unsigned tag = GetCurrentProcessId() * 2654435761u + attempt * 40503u;
  wchar_t text[kTagLength + 1] = {};
  for (size_t i = 0; i < kTagLength; ++i) {
    text[i] = L"0123456789abcdef"[(tag >> (4 * (kTagLength - 1 - i))) & 0xF];
  }
  return path + L"." + text + kReplacementSuffix;
}

// Creates the temporary file new, held for writing and for its removal by handle; shared so that
// the rename, which opens it again, can take it while it is held.
HANDLE CreateTemporary(const std::wstring& temporary) {
  return CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr, CREATE_NEW,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The temporary file of a replacement of `path`, created and held; its name in *temporary.
HANDLE OpenTemporary(const std::wstring& path, TemporaryName naming, std::wstring* temporary) {
  if (naming == TemporaryName::kFixedFirst) {
    const std::wstring fixed = ReplacementPath(path);
    if (RemoveLeftover(fixed)) {
      const HANDLE file = CreateTemporary(fixed);
      if (file != INVALID_HANDLE_VALUE) {
        *temporary = fixed;
        return file;
      }
    }
  }
  for (unsigned attempt = 0; attempt < kUniqueTries; ++attempt) {
    const std::wstring unique = UniqueReplacementPath(path, attempt);
    const HANDLE file = CreateTemporary(unique);
    if (file != INVALID_HANDLE_VALUE) {
      *temporary = unique;
      return file;
    }
    // Anything but a name already taken fails every name of the folder alike.
    const DWORD error = GetLastError();
    if (GetFileAttributesW(unique.c_str()) == INVALID_FILE_ATTRIBUTES) {
      SetLastError(error);
      break;
    }
  }
  return INVALID_HANDLE_VALUE;
}

// Marks an open file for removal when its last handle closes.
bool RemoveByHandle(HANDLE file) {
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = TRUE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                    sizeof disposition) != FALSE;
}

// Clears the read-only attribute of an open file (it keeps the file from being removed).
bool ClearReadOnly(HANDLE file) {
  FILE_BASIC_INFO info = {};
  if (!GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info)) return false;
  if (!(info.FileAttributes & FILE_ATTRIBUTE_READONLY)) return true;
  info.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  // Zero times are left as they are.
  info.CreationTime.QuadPart = 0;
  info.LastAccessTime.QuadPart = 0;
  info.LastWriteTime.QuadPart = 0;
  info.ChangeTime.QuadPart = 0;
  return SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != FALSE;
}

bool WriteAndRename(HANDLE file, const std::wstring& temporary, const std::wstring& path,
                    const std::string& bytes, bool flush) {
  return WriteAll(file, bytes) && (!flush || FlushFileBuffers(file)) &&
         MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

bool ReplaceFileWith(const std::wstring& path, const std::string& bytes, TemporaryName naming,
                     unsigned long* error) {
  const bool replacing = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  std::wstring temporary;
  FileHandle file(OpenTemporary(path, naming, &temporary));
  bool ok = file.IsOpen() && WriteAndRename(file.Get(), temporary, path, bytes, replacing);
  const DWORD failure = ok ? ERROR_SUCCESS : GetLastError();
  // Never renamed: the temporary file is removed through the handle that made it, so that no
  // other file of that name can be hit.
  if (!ok && file.IsOpen()) RemoveByHandle(file.Get());
  ok = file.Close() && ok;
  if (error != nullptr) *error = failure;
  return ok;
}

std::wstring ReplacementPath(const std::wstring& path) { return path + kReplacementSuffix; }

bool IsReplacementName(const std::wstring& fileName, const std::wstring& targetName) {
  const size_t target = targetName.size();
  if (fileName.size() < target + kSuffixLength ||
      !EqualIgnoringCase(fileName.c_str(), target, targetName.c_str(), target) ||
      !EqualIgnoringCase(fileName.c_str() + fileName.size() - kSuffixLength, kSuffixLength,
                         kReplacementSuffix, kSuffixLength)) {
    return false;
  }
  const size_t middle = fileName.size() - target - kSuffixLength;
  if (middle == 0) return true;
  if (middle != kTagLength + 1 || fileName[target] != L'.') return false;
  for (size_t i = target + 1; i < target + 1 + kTagLength; ++i) {
    if (!IsHexDigit(fileName[i])) return false;
  }
  return true;
}

std::vector<std::wstring> ReplacementsOf(const std::wstring& path) {
  std::vector<std::wstring> found;
  const std::wstring folder = FolderPart(path);
  const std::wstring name = LastPart(path);
  if (name.empty()) return found;
  WIN32_FIND_DATAW data;
  FindHandle find(path + L"*", &data);
  if (!find.IsOpen()) return found;
  do {
    if (IsReplacementName(data.cFileName, name)) found.push_back(folder + data.cFileName);
  } while (find.Next(&data));
  return found;
}

bool RemoveLeftover(const std::wstring& temporary) {
  const DWORD attributes = GetFileAttributesW(temporary.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  // A folder is nobody's leftover.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // Shared with no one: while a save holds it, this fails, and the save's file stays.
  FileHandle file(CreateFileW(temporary.c_str(),
                              DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) return false;
  const bool removed = ClearReadOnly(file.Get()) && RemoveByHandle(file.Get());
  return file.Close() && removed;
}

void RemoveLeftoversOf(const std::wstring& path) {
  for (const std::wstring& leftover : ReplacementsOf(path)) RemoveLeftover(leftover);
}
