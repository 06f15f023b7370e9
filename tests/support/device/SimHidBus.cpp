/*
 * Stands in for the HID and SetupAPI calls the framework makes through HidApi, as a table of
 * static functions that reach the bus through g_bus. Enumeration lists the plugged devices.
 * CreateFile opens an end on the matching SimDevice and records the handle with its device and
 * whether it reads. The I/O calls look that record up to count stale uses and to let a device hold
 * back read cancellations. Tests set the injected failures and read the open counts.
 */
#include "SimHidBus.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>

namespace {
// The static API functions carry no context, so they reach the live bus through this.
std::atomic<SimHidBus*> g_bus{nullptr};

struct Snapshot {
  std::vector<std::wstring> paths;
};

struct Caps {
  USHORT input, output;
};
}  // namespace

SimHidBus::SimHidBus() {
  m_api.GetHidGuid = &SimHidBus::GetHidGuid;
  m_api.GetClassDevs = &SimHidBus::GetClassDevs;
  m_api.EnumDeviceInterfaces = &SimHidBus::EnumDeviceInterfaces;
  m_api.GetDeviceInterfaceDetail = &SimHidBus::GetDeviceInterfaceDetail;
  m_api.DestroyDeviceInfoList = &SimHidBus::DestroyDeviceInfoList;
  m_api.CreateFile = &SimHidBus::CreateFile;
  m_api.GetAttributes = &SimHidBus::GetAttributes;
  m_api.GetPreparsedData = &SimHidBus::GetPreparsedData;
  m_api.FreePreparsedData = &SimHidBus::FreePreparsedData;
  m_api.GetCaps = &SimHidBus::GetCaps;
  m_api.CancelIoEx = &SimHidBus::CancelIoEx;
  m_api.ReadFile = &SimHidBus::ReadFile;
  m_api.CloseHandle = &SimHidBus::CloseHandle;
  // Published before the table is bound, so any call through it finds a bus.
  g_bus = this;
  HidApi::Bind(&m_api);
}

SimHidBus::~SimHidBus() {
  // Unbound first, so no call arrives while the devices and their threads are destroyed.
  HidApi::Bind(nullptr);
  g_bus = nullptr;
  m_devices.clear();
}

SimHidBus* SimHidBus::Active() { return g_bus.load(); }

SimDevice& SimHidBus::AddDevice(USHORT vendorId, USHORT productId, USHORT inputLength,
                                USHORT outputLength) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Ids are indexes, unique per bus, so paths differ; the reference stays valid because each
  // device is held by pointer.
  int id = static_cast<int>(m_devices.size());
  m_devices.push_back(
      std::make_unique<SimDevice>(id, vendorId, productId, inputLength, outputLength));
  return *m_devices.back();
}

int SimHidBus::OpenCount(DWORD access) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_opens.find(access);
  return it == m_opens.end() ? 0 : it->second;
}

SimHidBus::Opened SimHidBus::OpenedOf(HANDLE h) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_handles.find(h);
  // An unknown handle gives no device and no read flag.
  return it == m_handles.end() ? Opened{nullptr, false} : it->second;
}

SimHidBus::Opened SimHidBus::UseOf(HANDLE h) {
  const Opened opened = OpenedOf(h);
  // Counts uses of a handle the bus does not know: one closed already or never opened through it.
  if (opened.device == nullptr) ++m_staleUses;
  return opened;
}

void SimHidBus::OnReadEndClosed(std::function<void()> hook) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_onReadEndClosed = std::move(hook);
}

void WINAPI SimHidBus::GetHidGuid(LPGUID guid) { HidD_GetHidGuid(guid); }

HDEVINFO WINAPI SimHidBus::GetClassDevs(const GUID*, PCWSTR, HWND, DWORD) {
  SimHidBus* bus = Active();
  // Paths plugged at this moment; later plugs and unplugs do not change a list already handed out.
  // The pointer is the HDEVINFO, which DestroyDeviceInfoList frees.
  auto* snap = new Snapshot;
  std::lock_guard<std::mutex> guard(bus->m_lock);
  for (auto& d : bus->m_devices) {
    if (d->IsPlugged()) snap->paths.push_back(d->Path());
  }
  return reinterpret_cast<HDEVINFO>(snap);
}

BOOL WINAPI SimHidBus::EnumDeviceInterfaces(HDEVINFO set, PSP_DEVINFO_DATA, const GUID* guid,
                                            DWORD index, PSP_DEVICE_INTERFACE_DATA data) {
  auto* snap = reinterpret_cast<Snapshot*>(set);
  if (index >= snap->paths.size()) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  data->InterfaceClassGuid = *guid;
  data->Flags = SPINT_ACTIVE;
  // The index goes in Reserved, where GetDeviceInterfaceDetail finds it.
  data->Reserved = index;
  return TRUE;
}

BOOL WINAPI SimHidBus::GetDeviceInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data,
                                                PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail,
                                                DWORD size, PDWORD required, PSP_DEVINFO_DATA) {
  auto* snap = reinterpret_cast<Snapshot*>(set);
  const std::wstring& path = snap->paths.at(data->Reserved);
  // The header up to DevicePath plus the path and its terminator; a 100-character path needs that
  // offset plus 202 bytes.
  DWORD need = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                                  (path.size() + 1) * sizeof(wchar_t));
  // Set before any failure, so a sizing call with no buffer learns the size.
  if (required != nullptr) *required = need;
  SimHidBus* bus = Active();
  // An injected error applies once, and only to a call that brings a buffer, so the sizing call
  // before it still succeeds.
  if (detail != nullptr && bus->m_detailError != 0) {
    DWORD error = bus->m_detailError;
    bus->m_detailError = 0;
    SetLastError(error);
    return FALSE;
  }
  if (detail == nullptr || size < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // cbSize must be the fixed structure size, as the real call requires.
  if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
    SetLastError(ERROR_INVALID_USER_BUFFER);
    return FALSE;
  }
  memcpy(detail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  return TRUE;
}

BOOL WINAPI SimHidBus::DestroyDeviceInfoList(HDEVINFO set) {
  delete reinterpret_cast<Snapshot*>(set);
  return TRUE;
}

HANDLE WINAPI SimHidBus::CreateFile(LPCWSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES,
                                    DWORD, DWORD flags, HANDLE) {
  SimHidBus* bus = Active();
  SimDevice* device = nullptr;
  {
    std::lock_guard<std::mutex> guard(bus->m_lock);
    // Counted before the injected failure and the path match, so failed opens count too.
    ++bus->m_opens[access];
    // Fails only the access mask equal to the injected one.
    if (bus->m_failOpenAccess != 0 && bus->m_failOpenAccess == access) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    for (auto& d : bus->m_devices) {
      if (path != nullptr && d->Path() == path) device = d.get();
    }
  }
  if (device == nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = device->OpenHostEnd(access, flags);
  if (h != INVALID_HANDLE_VALUE) {
    std::lock_guard<std::mutex> guard(bus->m_lock);
    // Only a handle opened for exactly GENERIC_READ is marked as reading, which CancelIoEx and the
    // close hook depend on.
    bus->m_handles[h] = Opened{device, access == GENERIC_READ};
  }
  return h;
}

BOOLEAN WINAPI SimHidBus::GetAttributes(HANDLE h, PHIDD_ATTRIBUTES attributes) {
  SimDevice* device = Active()->DeviceOf(h);
  if (device == nullptr || attributes == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  attributes->VendorID = device->VendorId();
  attributes->ProductID = device->ProductId();
  attributes->VersionNumber = 0x0100;
  return TRUE;
}

// The preparsed data is a Caps block holding the device's report lengths; GetCaps reads it back
// and FreePreparsedData deletes it.
BOOLEAN WINAPI SimHidBus::GetPreparsedData(HANDLE h, PHIDP_PREPARSED_DATA* data) {
  SimHidBus* bus = Active();
  SimDevice* device = bus->DeviceOf(h);
  // m_failPreparsed fails the call for every handle.
  if (device == nullptr || data == nullptr || bus->m_failPreparsed) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *data = reinterpret_cast<PHIDP_PREPARSED_DATA>(
      new Caps{device->InputLength(), device->OutputLength()});
  return TRUE;
}

BOOLEAN WINAPI SimHidBus::FreePreparsedData(PHIDP_PREPARSED_DATA data) {
  delete reinterpret_cast<Caps*>(data);
  return TRUE;
}

NTSTATUS WINAPI SimHidBus::GetCaps(PHIDP_PREPARSED_DATA data, PHIDP_CAPS caps) {
  const Caps* c = reinterpret_cast<const Caps*>(data);
  memset(caps, 0, sizeof(*caps));
  caps->UsagePage = 0xFF00;
  caps->Usage = 1;
  caps->InputReportByteLength = c->input;
  caps->OutputReportByteLength = c->output;
  return HIDP_STATUS_SUCCESS;
}

BOOL WINAPI SimHidBus::CancelIoEx(HANDLE h, LPOVERLAPPED overlapped) {
  const Opened opened = Active()->UseOf(h);
  // A held cancellation answers TRUE without cancelling, so the host's read stays pending until a
  // report, an unplug or a close ends it.
  if (opened.device != nullptr && opened.reads && opened.device->HoldReadCancel()) return TRUE;
  return ::CancelIoEx(h, overlapped);
}

BOOL WINAPI SimHidBus::ReadFile(HANDLE h, LPVOID buffer, DWORD size, LPDWORD read,
                                LPOVERLAPPED overlapped) {
  // Looked up only to count stale uses; the read itself is the system's.
  Active()->UseOf(h);
  return ::ReadFile(h, buffer, size, read, overlapped);
}

BOOL WINAPI SimHidBus::CloseHandle(HANDLE h) {
  SimHidBus* bus = Active();
  const Opened opened = bus->UseOf(h);
  std::function<void()> hook;
  {
    // Forgotten before the system may hand the value out again.
    std::lock_guard<std::mutex> guard(bus->m_lock);
    bus->m_handles.erase(h);
    if (opened.reads) hook = bus->m_onReadEndClosed;
  }
  const BOOL closed = ::CloseHandle(h);
  // Runs after the real close and outside the lock, so the hook sees the handle gone and may call
  // into the bus.
  if (hook) hook();
  return closed;
}
