// A search of a folder's names (FindFirstFileW), closed when it goes out of scope.
#pragma once
#include <windows.h>

#include <string>

class FindHandle {
 public:
  FindHandle(const std::wstring& pattern, WIN32_FIND_DATAW* data)
      : m_handle(FindFirstFileW(pattern.c_str(), data)) {}
  ~FindHandle() {
    if (IsOpen()) FindClose(m_handle);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAW* data) const { return FindNextFileW(m_handle, data) != FALSE; }

 private:
  HANDLE m_handle;
};
