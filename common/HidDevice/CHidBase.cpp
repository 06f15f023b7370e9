#include "HidDevice/CHidBase.h"

#include <dbt.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

#include "HidDevice/HidApi.h"
#include "core/SLog.h"

#define HID_LOG(func, ...)                                                                   \
  SWUI::SLog::Printf(SWUI::LOG_LEVEL_ERROR, "swui", "..\\common\\HidDevice\\HidBase", __LINE__, \
                     func, __VA_ARGS__)

namespace {
const DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
// How long a new write waits for the previous one before cancelling it.
const DWORD kWriteDrainMs = 1000;
// How long a cancelled read is waited for before its slot is left to it.
const DWORD kReadCancelWaitMs = 1000;
}  // namespace

HDEVNOTIFY CHidBase::s_notify = nullptr;

CHidBase::CHidBase()
    : m_hWrite(INVALID_HANDLE_VALUE),
      m_hRead(INVALID_HANDLE_VALUE),
      m_inputLength(0),
      m_outputLength(0),
      m_read(nullptr),
      m_writePending(false),
      m_readPending(false),
      m_wakeEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  memset(m_path, 0, sizeof(m_path));
  memset(m_writeBuffer, 0, sizeof(m_writeBuffer));
  memset(&m_writeOv, 0, sizeof(m_writeOv));
  InitializeCriticalSection(&m_writeLock);
  InitializeCriticalSection(&m_readLock);
}

CHidBase::~CHidBase() {
  Close();  // a read still pending is cancelled (or its slot left to it) first
  if (std::unique_ptr<ReadSlot> slot{m_read.exchange(nullptr)}) CloseHandle(slot->ov.hEvent);
  if (m_wakeEvent != nullptr) CloseHandle(m_wakeEvent);
  DeleteCriticalSection(&m_readLock);
  DeleteCriticalSection(&m_writeLock);
}

CHidBase::ReadSlot* CHidBase::TakeReadSlot() {
  if (ReadSlot* slot = m_read) return slot;
  auto slot = std::make_unique<ReadSlot>();  // value-initialised: no stale OVERLAPPED fields
  slot->ov.hEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  if (slot->ov.hEvent == nullptr) return nullptr;
  // From here the slot is owned through m_read: a read that outlives its cancel keeps it.
  ReadSlot* taken = slot.release();
  m_read = taken;
  return taken;
}

void CHidBase::CopyPath(DevicePath& dst, const wchar_t* src) {
  if (src == nullptr) {
    dst[0] = L'\0';
    return;
  }
  wcsncpy(dst, src, kMaxPath - 1);
  dst[kMaxPath - 1] = L'\0';
}

int CHidBase::EnumDevices(DevicePath* paths, USHORT vendorId, USHORT productId) {
  const HidApi& api = HidApi::Current();
  GUID guid;
  api.GetHidGuid(&guid);
  HDEVINFO set = api.GetClassDevs(&guid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return 0;

  int count = 0;
  for (DWORD index = 0;; ++index) {
    SP_DEVICE_INTERFACE_DATA data;
    memset(&data, 0, sizeof(data));
    data.cbSize = sizeof(data);
    if (!api.EnumDeviceInterfaces(set, nullptr, &guid, index, &data)) break;

    DWORD required = 0;
    api.GetDeviceInterfaceDetail(set, &data, nullptr, 0, &required, nullptr);
    if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
      required = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    }
    auto* detail = static_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_W>(malloc(required));
    if (detail == nullptr) {
      HID_LOG("CHidBase::EnumDevices", "malloc return NULL");
      break;
    }
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!api.GetDeviceInterfaceDetail(set, &data, detail, required, nullptr, nullptr)) {
      HID_LOG("CHidBase::EnumDevices",
              "CHidBase::EnumDevices SetupDiGetDeviceInterfaceDetail failed. error=%ld\n",
              static_cast<long>(GetLastError()));
      free(detail);
      break;
    }

    HANDLE probe = api.CreateFile(detail->DevicePath, GENERIC_READ | GENERIC_WRITE, kShare, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      HIDD_ATTRIBUTES attributes;
      memset(&attributes, 0, sizeof(attributes));
      attributes.Size = sizeof(attributes);
      if (api.GetAttributes(probe, &attributes) && attributes.VendorID == vendorId &&
          attributes.ProductID == productId) {
        if (paths != nullptr && count < kMaxDevices) CopyPath(paths[count], detail->DevicePath);
        ++count;
      }
      api.CloseHandle(probe);
    }
    free(detail);
  }
  api.DestroyDeviceInfoList(set);
  return count;
}

BOOL CHidBase::OpenDevice(const wchar_t* path) {
  if (m_hWrite != INVALID_HANDLE_VALUE || m_hRead != INVALID_HANDLE_VALUE) {
    HID_LOG("CHidBase::OpenDevice", "One device is already opened.");
    return FALSE;
  }
  if (path == nullptr) {
    HID_LOG("CHidBase::OpenDevice", "Invalid parameter.");
    return FALSE;
  }
  const HidApi& api = HidApi::Current();
  HANDLE probe = api.CreateFile(path, GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OVERLAPPED, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return FALSE;

  PHIDP_PREPARSED_DATA preparsed = nullptr;
  if (!api.GetPreparsedData(probe, &preparsed)) {
    HID_LOG("CHidBase::OpenDevice", "HidD_GetPreparsedData failed.");
    api.CloseHandle(probe);
    return FALSE;
  }
  HIDP_CAPS caps;
  memset(&caps, 0, sizeof(caps));
  if (api.GetCaps(preparsed, &caps) != HIDP_STATUS_SUCCESS) memset(&caps, 0, sizeof(caps));
  api.FreePreparsedData(preparsed);
  api.CloseHandle(probe);

  DWORD inputLength = caps.InputReportByteLength;
  DWORD outputLength = caps.OutputReportByteLength;
  if (inputLength < 1 || inputLength > kBufferSize || outputLength < 1 ||
      outputLength > kBufferSize) {
    HID_LOG("CHidBase::OpenDevice", "invalide device report byte length.");
    return FALSE;
  }

  // A failed earlier attempt may have left the event; it is reused, never leaked.
  if (m_writeOv.hEvent == nullptr) m_writeOv.hEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  m_writeOv.Offset = m_writeOv.OffsetHigh = 0;
  EnterCriticalSection(&m_readLock);
  const bool haveSlot = TakeReadSlot() != nullptr;
  LeaveCriticalSection(&m_readLock);
  if (m_writeOv.hEvent == nullptr || m_wakeEvent == nullptr || !haveSlot) {
    HID_LOG("CHidBase::OpenDevice", "CreateEvent failed.");
    return FALSE;
  }

  HANDLE hWrite = api.CreateFile(path, GENERIC_WRITE, kShare, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OVERLAPPED, nullptr);
  if (hWrite == INVALID_HANDLE_VALUE) {
    HID_LOG("CHidBase::OpenDevice", "CreateFile for write error.");
    return FALSE;
  }
  HANDLE hRead = api.CreateFile(path, GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OVERLAPPED, nullptr);
  if (hRead == INVALID_HANDLE_VALUE) {
    HID_LOG("CHidBase::OpenDevice", "CreateFile for write error.");
    api.CloseHandle(hWrite);
    return FALSE;
  }

  EnterCriticalSection(&m_writeLock);
  m_hWrite = hWrite;
  m_outputLength = outputLength;
  m_writePending = false;
  CopyPath(m_path, path);
  LeaveCriticalSection(&m_writeLock);
  // Cleared before the reader can reach the new handle: the last Close's wake-up must not end
  // the first read on the new link.
  ResetEvent(m_wakeEvent);
  EnterCriticalSection(&m_readLock);
  m_hRead = hRead;
  m_inputLength = inputLength;
  LeaveCriticalSection(&m_readLock);
  return TRUE;
}

void CHidBase::FinishPendingWrite() {
  if (!m_writePending) return;
  if (WaitForSingleObject(m_writeOv.hEvent, kWriteDrainMs) != WAIT_OBJECT_0) {
    HidApi::Current().CancelIoEx(m_hWrite, &m_writeOv);
  }
  DWORD done = 0;
  // Returns once the write has completed or been cancelled; the buffer is free afterwards.
  GetOverlappedResult(m_hWrite, &m_writeOv, &done, TRUE);
  m_writePending = false;
}

void CHidBase::CancelPendingRead() {
  EnterCriticalSection(&m_readLock);
  EndPendingRead();
  LeaveCriticalSection(&m_readLock);
}

void CHidBase::EndPendingRead() {
  ReadSlot* slot = m_read;
  if (!m_readPending || slot == nullptr) return;
  HidApi::Current().CancelIoEx(m_hRead, &slot->ov);
  // The system writes the slot until the cancelled read ends, and says so on its event.
  if (WaitForSingleObject(slot->ov.hEvent, kReadCancelWaitMs) != WAIT_OBJECT_0) {
    HID_LOG("CHidBase::CancelPendingRead",
            "a read did not end when cancelled; its buffer is left to it.");
    m_read = nullptr;
  }
  m_readPending = false;
}

HANDLE CHidBase::TakeReadHandle() {
  // Under the lock that the reader holds to issue a read and to collect it. Without it, two
  // interleavings went wrong. The reader tested the handle and lost the processor; this closed
  // the handle and the next open made new ones; the reader then read on the old value, which by
  // then named another object (the system gives a closed value out again at once). Or the
  // reader issued its read and lost the processor before flagging it; this saw no read in
  // flight and closed the handle under it uncancelled; the reader flagged it and waited, and
  // after the next open took the old read's end for the first read of the new link, in the slot
  // that the new link's reads use.
  EnterCriticalSection(&m_readLock);
  EndPendingRead();  // a read left behind must not complete into a freed buffer
  const HANDLE hRead = m_hRead;
  m_hRead = INVALID_HANDLE_VALUE;
  m_inputLength = 0;
  LeaveCriticalSection(&m_readLock);
  return hRead;
}

void CHidBase::Close() {
  // Before the write lock: a read slow to end must hold up no writer meanwhile.
  if (m_wakeEvent != nullptr) SetEvent(m_wakeEvent);
  const HANDLE hRead = TakeReadHandle();
  // Out of the reader's reach already: closed without the lock.
  if (hRead != INVALID_HANDLE_VALUE) HidApi::Current().CloseHandle(hRead);
  EnterCriticalSection(&m_writeLock);
  if (m_hWrite != INVALID_HANDLE_VALUE) {
    FinishPendingWrite();
    HidApi::Current().CloseHandle(m_hWrite);
    m_hWrite = INVALID_HANDLE_VALUE;
  }
  if (m_writeOv.hEvent != nullptr) {
    CloseHandle(m_writeOv.hEvent);
    m_writeOv.hEvent = nullptr;
  }
  m_outputLength = 0;
  m_writePending = false;
  m_path[0] = L'\0';
  LeaveCriticalSection(&m_writeLock);
}

BOOL CHidBase::Write(const void* data, DWORD length) {
  // Compared without adding to `length`, which a huge value would wrap past the test.
  if (data == nullptr || length == 0 || m_outputLength == 0 || length > m_outputLength - 1) {
    HID_LOG("CHidBase::Write", "invalide parameter.");
    return FALSE;
  }
  EnterCriticalSection(&m_writeLock);
  if (m_hWrite == INVALID_HANDLE_VALUE) {
    LeaveCriticalSection(&m_writeLock);
    HID_LOG("CHidBase::Write", "Please OpenDevice before Write.");
    return FALSE;
  }
  FinishPendingWrite();
  ResetEvent(m_writeOv.hEvent);
  memset(m_writeBuffer, 0, sizeof(m_writeBuffer));
  m_writeBuffer[0] = 0;  // report ID
  memcpy(m_writeBuffer + 1, data, length);
  BOOL ok = WriteFile(m_hWrite, m_writeBuffer, m_outputLength, nullptr, &m_writeOv);
  DWORD error = ok ? 0 : GetLastError();
  if (!ok && error == ERROR_IO_PENDING) m_writePending = true;
  LeaveCriticalSection(&m_writeLock);
  if (ok || error == ERROR_IO_PENDING || error == 0) return TRUE;
  HID_LOG("CHidBase::Write", "error code %ld", static_cast<long>(error));
  return FALSE;
}

BOOL CHidBase::Read(BYTE** data) {
  ReadSlot* slot = IssueRead();
  if (slot == nullptr) return FALSE;
  const HANDLE events[2] = {slot->ov.hEvent, m_wakeEvent};
  if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
    CancelPendingRead();  // woken: the read is ended before its slot can be used again
    return FALSE;
  }
  return FinishRead(slot, data);
}

CHidBase::ReadSlot* CHidBase::IssueRead() {
  // From the handle's test to the pending flag under the lock: Close sees either no read or
  // this one, and the handle is open while it is read on.
  EnterCriticalSection(&m_readLock);
  ReadSlot* slot = nullptr;
  if (m_hRead == INVALID_HANDLE_VALUE) {
    HID_LOG("CHidBase::Read", "Please OpenDevice before Read.");
  } else if ((slot = TakeReadSlot()) == nullptr) {
    HID_LOG("CHidBase::Read", "out of memory.");
  } else {
    ResetEvent(slot->ov.hEvent);
    memset(slot->buffer, 0, sizeof(slot->buffer));
    // A read that completes at once sets its event too, so it is waited for like the others.
    if (HidApi::Current().ReadFile(m_hRead, slot->buffer, m_inputLength, nullptr, &slot->ov) ||
        GetLastError() == ERROR_IO_PENDING) {
      m_readPending = true;
    } else {
      slot = nullptr;  // dead or failing device
    }
  }
  LeaveCriticalSection(&m_readLock);
  return slot;
}

BOOL CHidBase::FinishRead(ReadSlot* slot, BYTE** data) {
  EnterCriticalSection(&m_readLock);
  // Cleared by a Close that came first: the read was its to end, and its handle is gone.
  const bool ours = m_readPending;
  m_readPending = false;
  DWORD transferred = 0;
  const BOOL ok = ours && GetOverlappedResult(m_hRead, &slot->ov, &transferred, FALSE);
  LeaveCriticalSection(&m_readLock);
  if (ok && data != nullptr) *data = slot->buffer + 1;
  return ok;
}

void CHidBase::WakeRead() {
  if (m_wakeEvent != nullptr) SetEvent(m_wakeEvent);
}

BOOL CHidBase::RegisterDeviceNotify(HWND window) {
  BOOL unregistered = FALSE;
  if (s_notify != nullptr) {
    unregistered = UnregisterDeviceNotification(s_notify);
    s_notify = nullptr;
  }
  if (window == nullptr) return unregistered;
  if (!IsWindow(window)) return FALSE;

  DEV_BROADCAST_DEVICEINTERFACE_W filter;
  memset(&filter, 0, sizeof(filter));
  filter.dbcc_size = sizeof(filter);
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  HidApi::Current().GetHidGuid(&filter.dbcc_classguid);
  s_notify = RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  return s_notify != nullptr;
}
