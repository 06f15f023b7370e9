// The simulated HID bus: binds CHidBase's seam (HidApi) to simulated effect processors while it
// lives. Enumeration lists the plugged devices, attributes and capabilities come from them,
// opening a device path hands out real pipe handles served by that device's thread, and a
// cancellation reaches the system unless the device holds it back (SimDevice::HoldReadCancels).
// The bus knows which of its handles are open: a read, cancellation or close on any other is
// counted, since the system may already have given a closed handle's value to another object.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "HidDevice/HidApi.h"
#include "SimDevice.h"

class SimHidBus {
 public:
  SimHidBus();   // binds the seam
  ~SimHidBus();  // restores the real functions, then removes the devices
  SimHidBus(const SimHidBus&) = delete;
  SimHidBus& operator=(const SimHidBus&) = delete;

  SimDevice& AddDevice(USHORT vendorId, USHORT productId, USHORT inputLength = 65,
                       USHORT outputLength = 65);
  // The next interface-detail request fails with `error` (the enumeration gives up).
  void FailNextInterfaceDetail(DWORD error) { m_detailError = error; }
  // HidD_GetPreparsedData fails while set.
  void FailPreparsedData(bool fail) { m_failPreparsed = fail; }
  // Opening any path with exactly this access mask fails while set (0: none), as for a device
  // that refuses one kind of handle.
  void FailOpen(DWORD access) { m_failOpenAccess = access; }
  // CreateFile calls seen, by access mask (probe, write, read).
  int OpenCount(DWORD access) const;
  // Reads, cancellations and closes asked for on a handle that is not open (closed, or never
  // handed out by the bus).
  int StaleHandleUses() const { return m_staleUses; }
  // Runs on the closing thread right after a reading end was closed, before the close returns
  // to its caller, so that a test can see what a reader does while the close is at that point
  // (empty: nothing runs).
  void OnReadEndClosed(std::function<void()> hook);

 private:
  static SimHidBus* Active();
  static void WINAPI GetHidGuid(LPGUID guid);
  static HDEVINFO WINAPI GetClassDevs(const GUID*, PCWSTR, HWND, DWORD);
  static BOOL WINAPI EnumDeviceInterfaces(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD,
                                          PSP_DEVICE_INTERFACE_DATA);
  static BOOL WINAPI GetDeviceInterfaceDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                              PSP_DEVICE_INTERFACE_DETAIL_DATA_W, DWORD, PDWORD,
                                              PSP_DEVINFO_DATA);
  static BOOL WINAPI DestroyDeviceInfoList(HDEVINFO);
  static HANDLE WINAPI CreateFile(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                  HANDLE);
  static BOOLEAN WINAPI GetAttributes(HANDLE, PHIDD_ATTRIBUTES);
  static BOOLEAN WINAPI GetPreparsedData(HANDLE, PHIDP_PREPARSED_DATA*);
  static BOOLEAN WINAPI FreePreparsedData(PHIDP_PREPARSED_DATA);
  static NTSTATUS WINAPI GetCaps(PHIDP_PREPARSED_DATA, PHIDP_CAPS);
  static BOOL WINAPI CancelIoEx(HANDLE, LPOVERLAPPED);
  static BOOL WINAPI ReadFile(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
  static BOOL WINAPI CloseHandle(HANDLE);

  // A handle the bus handed out: its device, and whether it is a reading end.
  struct Opened {
    SimDevice* device;
    bool reads;
  };
  Opened OpenedOf(HANDLE h);
  SimDevice* DeviceOf(HANDLE h) { return OpenedOf(h).device; }
  // The handle's entry, counting a stale use when it has none.
  Opened UseOf(HANDLE h);

  HidApi m_api{};
  mutable std::mutex m_lock;
  std::vector<std::unique_ptr<SimDevice>> m_devices;
  std::map<HANDLE, Opened> m_handles;
  std::map<DWORD, int> m_opens;
  DWORD m_detailError = 0;
  DWORD m_failOpenAccess = 0;
  bool m_failPreparsed = false;
  std::atomic<int> m_staleUses{0};
  std::function<void()> m_onReadEndClosed;
};
