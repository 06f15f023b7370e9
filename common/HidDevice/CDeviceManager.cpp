/*
 * Keeps the list of matching HID device paths, opens one by creating and initialising a
 * CProtocolDev, and tears it down so that a call from another thread never runs on a deleted
 * protocol. The forwarders take a counted hold through HoldProtocol and ReleaseProtocol under
 * m_holdLock. DestroyProtocol first unpublishes m_protocol so that no new hold starts, aborts the
 * request in flight, then waits on m_released, which is set whenever the hold count returns to
 * zero. Unsolicited reports from the receive thread go to the session sink, or are acknowledged
 * here, and then reach the protocol and the main window.
 */
#include "HidDevice/CDeviceManager.h"

#include <cstring>

#include "HidDevice/CHidRecvThread.h"
#include "HidDevice/CommandReport.h"
#include "HidDevice/DeviceTrace.h"

namespace {
// The trace of the device manager's "ERROR - " texts writes nothing.
inline void Trace(const char*) {}

// The status byte written into the acknowledgement of a notification whose check fails.
const BYTE kStatusBadCheck = 3;
}  // namespace

CDeviceManager::CDeviceManager(USHORT vendorId, USHORT productId)
    : m_count(0),
      m_vendorId(vendorId),
      m_productId(productId),
      m_protocol(nullptr),
      m_holders(0),
      m_mainWindow(nullptr),
      m_sink(nullptr) {
  memset(m_paths, 0, sizeof(m_paths));
  memset(m_connectedPath, 0, sizeof(m_connectedPath));
  InitializeCriticalSection(&m_holdLock);
  // Manual-reset and created signalled, because no holds exist yet: a DestroyProtocol before any
  // call passes its wait at once.
  m_released = CreateEventW(nullptr, TRUE, TRUE, nullptr);
}

CDeviceManager::~CDeviceManager() {
  // Destroyed while m_thread still exists, so DestroyProtocol can stop the thread if Close gives
  // up. No disconnection message is sent from here.
  if (m_protocol.load() != nullptr) DestroyProtocol();
  Shutdown();  // deleting the manager also ends the notification registration and the thread
  DeleteCriticalSection(&m_holdLock);
  if (m_released != nullptr) CloseHandle(m_released);
}

CProtocolDev* CDeviceManager::HoldProtocol() {
  EnterCriticalSection(&m_holdLock);
  CProtocolDev* protocol = m_protocol.load();
  // Only the first hold (0 to 1) resets the event; 1 to 2 leaves it. A null protocol takes no
  // hold, so the caller must then skip ReleaseProtocol.
  if (protocol != nullptr && m_holders++ == 0) ResetEvent(m_released);
  LeaveCriticalSection(&m_holdLock);
  return protocol;
}

void CDeviceManager::ReleaseProtocol() {
  EnterCriticalSection(&m_holdLock);
  // Must pair with a hold that returned non-null; the last release sets the event that
  // DestroyProtocol waits on.
  if (--m_holders == 0) SetEvent(m_released);
  LeaveCriticalSection(&m_holdLock);
}

int CDeviceManager::EnumDevices() {
  memset(m_paths, 0, sizeof(m_paths));
  int n = CHidBase::EnumDevices(m_paths, m_vendorId, m_productId);
  // CHidBase::EnumDevices counts every match but stores at most kMaxDevices paths, so the clamp
  // keeps GetDevicePath inside m_paths.
  m_count = n > CHidBase::kMaxDevices ? CHidBase::kMaxDevices : n;
  return m_count;
}

const wchar_t* CDeviceManager::GetDevicePath(int index) const {
  return index >= 0 && index < m_count ? m_paths[index] : nullptr;
}

BOOL CDeviceManager::ConnectDevice(int index) {
  if (index < 0 || index >= m_count) {
    Trace("ERROR - CDeviceManager::ConnectDevice invalid parameter.\n");
    return FALSE;
  }
  return ConnectDevice(m_paths[index]);
}

BOOL CDeviceManager::ConnectDevice(const wchar_t* devicePath) {
  // A copy: the disconnection message below may lead the window to enumerate again, which
  // rewrites the list the caller's path may point into.
  CHidBase::DevicePath path;
  CHidBase::CopyPath(path, devicePath);
  // Any open device is closed and announced first, so at most one protocol is open.
  if (m_protocol.load() != nullptr) {
    DestroyProtocol();
    OnDeviceDisconnected();
  }
  auto protocol = std::make_unique<CProtocolDev>();
  protocol->SetOwner(this);
  if (!protocol->Init(m_vendorId, m_productId, path)) {
    Trace("ERROR - CDeviceManager::ConnectDevice Init false\n");
    protocol->Close();
    protocol.reset();
    OnDeviceDisconnected();
    return FALSE;
  }
  m_openProtocol = std::move(protocol);
  // Published only after Init succeeded; if OnConnectDevice then fails, DisconnectDevice destroys
  // it and announces the disconnection.
  m_protocol = m_openProtocol.get();
  if (!m_openProtocol->OnConnectDevice(nullptr)) {
    Trace("ERROR - OnConnectDevice failed.\n");
    DisconnectDevice();
    return FALSE;
  }
  // Set only on full success; GetConnectedPath hides it while no protocol is published.
  CHidBase::CopyPath(m_connectedPath, path);
  DeviceTrace::Write(DeviceTrace::kEvents, "ORVK2: ====Connect device=====\n");
  return TRUE;
}

void CDeviceManager::DestroyProtocol() {
  EnterCriticalSection(&m_holdLock);
  // Under the lock, a HoldProtocol already under way finishes its count and event reset first, so
  // the wait below sees that hold.
  m_protocol = nullptr;  // no new hold from here on
  LeaveCriticalSection(&m_holdLock);
  std::unique_ptr<CProtocolDev> protocol = std::move(m_openProtocol);
  // A request in flight on another thread fails at once; the wait is then bounded by its
  // write (at most a second) and ends when the last hold goes.
  protocol->Abort();
  WaitForSingleObject(m_released, INFINITE);
  // Until the receive loop has left the protocol it must not be deleted; when Close gives up
  // waiting, the thread is stopped first and started again for the next device.
  bool left = protocol->Close() != FALSE;
  // Stopping the thread before the delete and restarting it afterwards keeps the receive loop off
  // the freed protocol.
  if (!left && m_thread != nullptr) m_thread->Stop();
  protocol.reset();
  if (!left && m_thread != nullptr) m_thread->Start();
}

void CDeviceManager::DisconnectDevice() {
  if (m_protocol.load() == nullptr) return;
  DestroyProtocol();
  OnDeviceDisconnected();
}

const wchar_t* CDeviceManager::GetConnectedPath() const {
  return m_protocol.load() != nullptr ? m_connectedPath : nullptr;
}

BOOL CDeviceManager::StartRecvThread() {
  if (m_thread != nullptr) return FALSE;
  m_thread = std::make_unique<CHidRecvThread>();
  if (!m_thread->Start()) {
    m_thread.reset();
    return FALSE;
  }
  return TRUE;
}

void CDeviceManager::BeginShutdown() {
  // Refused while a device is open, since a stopping thread must not leave the protocol's receive
  // loop mid-call.
  if (m_protocol.load() != nullptr || m_thread == nullptr) return;
  CHidBase::RegisterDeviceNotify(nullptr);
  m_thread->RequestStop();
}

void CDeviceManager::Shutdown() {
  CHidBase::RegisterDeviceNotify(nullptr);
  if (m_thread != nullptr) {
    m_thread->Stop();
    m_thread.reset();
  }
}

BOOL CDeviceManager::RegisterDeviceNotify(HWND window) {
  return CHidBase::RegisterDeviceNotify(window);
}

template <class Call>
BOOL CDeviceManager::WithProtocol(Call call) {
  CProtocolDev* protocol = HoldProtocol();
  if (protocol == nullptr) return FALSE;
  // The hold spans the whole call, so DestroyProtocol waits for it to return.
  const BOOL result = call(protocol);
  ReleaseProtocol();
  return result;
}

BOOL CDeviceManager::SendAndReceive(BYTE* request, BYTE* reply, DWORD timeoutMs) {
  return WithProtocol(
      [&](CProtocolDev* p) { return p->SendAndReceive(request, reply, 5, timeoutMs); });
}

BOOL CDeviceManager::SendNotReceive(BYTE* report) {
  return WithProtocol([&](CProtocolDev* p) { return p->SendNotReceive(report); });
}

BOOL CDeviceManager::GetDeviceInfo(int kind, void* out, DWORD size) {
  return WithProtocol([&](CProtocolDev* p) { return p->GetDeviceInfo(kind, out, size); });
}

BOOL CDeviceManager::Command(int kind, const void* data, DWORD size) {
  return WithProtocol([&](CProtocolDev* p) { return p->Command(kind, data, size); });
}

int CDeviceManager::AckDeviceNotification(const BYTE* report) {
  // Only device notifications are acknowledged; any other report returns 0 untouched.
  if (report[0] != CmdActiveBank) return 0;
  BYTE status = CommandReport::HasGoodCheck(report) ? CommandReport::kAccepted : kStatusBadCheck;
  BYTE ack[CommandReport::kSize];
  memcpy(ack, report, sizeof(ack));
  ack[0] = CmdNotifyAck;
  // The acknowledgement keeps the notification's bytes from 4 on; byte 0 becomes CmdNotifyAck,
  // bytes 1 and 2 are cleared and byte 3 carries the status.
  ack[1] = ack[2] = 0;
  ack[3] = status;
  if (!SendNotReceive(ack)) return 1;
  // A good check that was written returns 0; a bad check returns 1 even after its acknowledgement
  // is sent.
  return status == CommandReport::kAccepted ? 0 : 1;
}

int CDeviceManager::OnDeviceNotify(const BYTE* report) {
  BYTE copy[CommandReport::kSize];
  // The sink receives a writable buffer; the local copy keeps the caller's report unchanged.
  memcpy(copy, report, sizeof(copy));
  IDeviceSessionSink* sink = m_sink;
  int handled = sink != nullptr ? sink->OnRecvEncryptData(copy) : AckDeviceNotification(copy);
  if (handled != 0) return 1;
  // The 59 bytes from offset 4 go to the protocol; with no device open this does nothing, and its
  // result is ignored.
  WithProtocol([&](CProtocolDev* p) { return p->OnNotifyData(copy + 4, 59); });
  HWND window = m_mainWindow;
  if (copy[0] == CmdActiveBank && window != nullptr) {
    PostMessageW(window, WM_DEVICE_NOTIFY, kDeviceNotification, 0);
  }
  return 0;
}

void CDeviceManager::OnDeviceDisconnected() {
  DeviceTrace::Write(DeviceTrace::kEvents, "ORVK2: ====Disconnect device=====\n");
  IDeviceSessionSink* sink = m_sink;
  if (sink != nullptr) sink->ClearSessionFlags();
  HWND window = m_mainWindow;
  // Sent, not posted, so the window handles the closure before this returns.
  if (window != nullptr) SendMessageW(window, WM_DEVICE_NOTIFY, kDeviceClosed, 2);
}
