/*
 * Runs the device side of one simulated HID link. Host handles come from OpenHostEnd as named-pipe
 * client ends, and their server ends wait under m_lock until the device thread takes them up. Only
 * that thread touches the live ends, the overlapped read and the partial report. Each full host
 * report is recorded, answered by the processor, shaped by the first matching fault plan and
 * queued by due time, and FlushDue writes the due frames to the current reading end. Test calls
 * change shared state and then set m_wake so the thread acts on its next pass.
 */
#include "SimDevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>

#include "HidDevice/CommandReport.h"

namespace {
// Each device gets a distinct path from its id, and the bus matches CreateFile paths against this
// string.
std::wstring MakePath(int id, USHORT vid, USHORT pid) {
  wchar_t buf[160];
  swprintf(buf, 160,
           L"\\\\?\\hid#vid_%04x&pid_%04x#sim&%d#{4d1e55b2-f16f-11cf-88cb-001111000030}",
           vid, pid, id);
  return buf;
}

// The slot is left invalid, so closing it twice does nothing.
void CloseEnd(HANDLE& h) {
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  h = INVALID_HANDLE_VALUE;
}
}  // namespace

SimDevice::SimDevice(int id, USHORT vendorId, USHORT productId, USHORT inputLength,
                     USHORT outputLength)
    : m_id(id),
      m_path(MakePath(id, vendorId, productId)),
      m_vendorId(vendorId),
      m_productId(productId),
      m_inputLength(inputLength),
      m_outputLength(outputLength) {
  // m_wake is auto-reset, so one wait takes one signal; the other two events are manual-reset and
  // are reset before each use.
  m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  m_writeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  m_readOv.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The thread starts last, once every event it waits on exists.
  m_thread = CreateThread(nullptr, 0, &SimDevice::ThreadProc, this, 0, nullptr);
}

SimDevice::~SimDevice() {
  {
    // Set under m_holdLock, so a thread parked in WaitWhileHeld sees it when notified and cannot
    // miss the wake-up.
    std::lock_guard<std::mutex> guard(m_holdLock);
    m_stop = true;
  }
  m_holdChanged.notify_all();
  // Wakes the loop's wait; the thread closes the ends it served on the way out.
  SetEvent(m_wake);
  if (m_thread != nullptr) {
    WaitForSingleObject(m_thread, 5000);
    CloseHandle(m_thread);
  }
  // Ends handed out but never taken up by the thread are closed here.
  CloseEnd(m_newFromHost);
  CloseEnd(m_newToHost);
  CloseHandle(m_wake);
  CloseHandle(m_writeEvent);
  CloseHandle(m_readOv.hEvent);
}

void SimDevice::InjectFault(Fault fault, int times, int cmd, DWORD delayMs) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Plans keep their order and the first that still matches wins, so an earlier plan shadows a
  // later one for the same command.
  m_faults.push_back(FaultPlan{fault, times, cmd, delayMs});
}

void SimDevice::ClearFaults() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_faults.clear();
}

size_t SimDevice::HeldCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_held.size();
}

void SimDevice::ReleaseHeld(int count) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // A count of -1 never reaches zero by decrementing, so it releases everything held; each reply
    // is queued due at once, in the order it was held.
    for (; count != 0 && !m_held.empty(); --count) {
      QueueReport(m_held.front().data(), 0);
      m_held.pop_front();
    }
  }
  SetEvent(m_wake);
}

bool SimDevice::SendNotification(bool goodCheck, uint8_t payload) {
  Report r{};
  r[0] = CmdActiveBank;
  r[4] = payload;
  CommandReport::Seal(r.data());
  // The check is spoiled after sealing, so the report is otherwise the same as a good one.
  if (!goodCheck) r[63] ^= 0xFF;
  return SendReport(r);
}

bool SimDevice::SendReport(const Report& report) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_plugged) return false;
    QueueReport(report.data(), 0);
  }
  SetEvent(m_wake);
  return true;
}

void SimDevice::Unplug() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_plugged = false;
    // The thread drops the ends it serves when it comes round to it, which may be after the
    // device was plugged back and opened again: it must then drop only the ends of the link
    // the unplug broke, so those it has not taken up yet go here, and ends opened after this
    // are left to the next link.
    m_dropEnds = true;
    CloseEnd(m_newFromHost);
    CloseEnd(m_newToHost);
    // Queued and held replies are lost with the link; the received and sent records stay.
    m_outgoing.clear();
    m_held.clear();
  }
  SetEvent(m_wake);
}

// Sets only the flag: new ends come when the host opens the device again.
void SimDevice::Plug() { m_plugged = true; }

bool SimDevice::HoldThread(bool hold) {
  std::unique_lock<std::mutex> lock(m_holdLock);
  // Returns once the thread's state matches: holding waits until the thread has parked, releasing
  // until it has left; false after five seconds.
  m_holdWanted = hold;
  m_holdChanged.notify_all();
  SetEvent(m_wake);  // the thread may be waiting for work
  return m_holdChanged.wait_for(lock, std::chrono::seconds(5),
                                [&] { return m_threadIsHeld == hold; });
}

void SimDevice::WaitWhileHeld() {
  std::unique_lock<std::mutex> lock(m_holdLock);
  // The thread parks only here, after a pass's read handling and before it adopts new ends or
  // flushes due reports.
  if (!m_holdWanted) return;
  m_threadIsHeld = true;
  m_holdChanged.notify_all();
  // Also leaves on m_stop, so the destructor's wait is not stuck behind a hold that is never
  // lifted.
  m_holdChanged.wait(lock, [&] { return !m_holdWanted || m_stop; });
  m_threadIsHeld = false;
  m_holdChanged.notify_all();
}

bool SimDevice::HoldReadCancel() {
  if (!m_holdReadCancels) return false;
  ++m_heldReadCancels;
  return true;
}

void SimDevice::StallReads(bool stall) {
  // Cleared at once, so a true left from an earlier stall is not read before the loop sets it
  // again.
  m_readsWithdrawn = false;
  m_stallReads = stall;
  SetEvent(m_wake);
}

std::vector<SimDevice::Report> SimDevice::Received() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_received;
}

std::vector<SimDevice::Report> SimDevice::Sent() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_sent;
}

size_t SimDevice::ReceivedCount(int cmd) const {
  std::lock_guard<std::mutex> guard(m_lock);
  // A negative cmd counts every report; otherwise only those whose byte 0 matches.
  if (cmd < 0) return m_received.size();
  return static_cast<size_t>(std::count_if(m_received.begin(), m_received.end(),
                                           [cmd](const Report& r) { return r[0] == cmd; }));
}

bool SimDevice::WaitReceived(size_t count, DWORD timeoutMs, int cmd) const {
  DWORD start = GetTickCount();
  while (ReceivedCount(cmd) < count) {
    // Unsigned subtraction keeps the elapsed time right across a tick-count wrap; it polls every
    // millisecond.
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(1);
  }
  return true;
}

void SimDevice::ClearRecords() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_received.clear();
  m_sent.clear();
}

HANDLE SimDevice::OpenHostEnd(DWORD access, DWORD flags) {
  if (!m_plugged) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Access picks the direction: a write handle is the host-to-device pipe, a read handle the
  // device-to-host pipe, and a handle with both is only a probe.
  bool hostWrites = (access & GENERIC_WRITE) != 0;
  bool hostReads = (access & GENERIC_READ) != 0;
  if (hostWrites && hostReads) {
    // A probe handle only carries attributes and capabilities: any real handle will do.
    HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return probe != nullptr ? probe : INVALID_HANDLE_VALUE;
  }
  wchar_t name[128];
  // Process id, device id and a rising serial make each name new, which
  // FILE_FLAG_FIRST_PIPE_INSTANCE needs, as it fails on a name that exists.
  swprintf(name, 128, L"\\\\.\\pipe\\tevaro-sim-%lu-%d-%d",
           static_cast<unsigned long>(GetCurrentProcessId()), m_id, ++m_pipeSerial);
  DWORD openMode = (hostWrites ? PIPE_ACCESS_INBOUND : PIPE_ACCESS_OUTBOUND) |
                   FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE;
  // Only the host-to-device pipe takes the test's buffer size.
  DWORD inBuffer = hostWrites ? m_hostWriteBuffer.load() : 65536;
  HANDLE server = CreateNamedPipeW(name, openMode, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                   1, 65536, inBuffer, 0, nullptr);
  if (server == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  // The client gets the host's own flags, so an overlapped host gets overlapped I/O.
  HANDLE client = ::CreateFileW(name, hostWrites ? GENERIC_WRITE : GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, flags, nullptr);
  if (client == INVALID_HANDLE_VALUE) {
    // The error is kept across CloseHandle, so the caller sees why the open failed.
    DWORD error = GetLastError();
    CloseHandle(server);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  OVERLAPPED ov{};
  ov.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A client already connected makes the call fail with ERROR_PIPE_CONNECTED and needs no wait;
  // only a pending connect is waited out.
  if (!ConnectNamedPipe(server, &ov) && GetLastError() == ERROR_IO_PENDING) {
    DWORD done = 0;
    GetOverlappedResult(server, &ov, &done, TRUE);
  }
  CloseHandle(ov.hEvent);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_plugged) {  // unplugged while the end was being made
      CloseEnd(server);
      CloseHandle(client);
      SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    // A newer end replaces one the thread has not yet taken up.
    HANDLE& slot = hostWrites ? m_newFromHost : m_newToHost;
    CloseEnd(slot);
    slot = server;
  }
  SetEvent(m_wake);
  return client;
}

DWORD WINAPI SimDevice::ThreadProc(void* self) {
  static_cast<SimDevice*>(self)->Loop();
  return 0;
}

void SimDevice::Loop() {
  while (!m_stop) {
    // A read is posted only when none is in flight and reads are not stalled, so at most one read
    // uses m_readOv and m_rx.
    if (m_fromHost != INVALID_HANDLE_VALUE && !m_readPending && !m_stallReads) StartRead();
    HANDLE handles[2] = {m_wake, m_readOv.hEvent};
    // The read event is waited on only while a read is pending; the timeout runs to the next due
    // report.
    DWORD n = m_readPending ? 2 : 1;
    DWORD w = WaitForMultipleObjects(n, handles, FALSE, NextTimeout());
    if (w == WAIT_OBJECT_0 + 1) {
      DWORD got = 0;
      BOOL ok = GetOverlappedResult(m_fromHost, &m_readOv, &got, FALSE);
      m_readPending = false;
      // A failed or empty completion means the link is broken.
      if (!ok || got == 0) {
        CloseEnd(m_fromHost);  // the host closed its end, or the device was unplugged
      } else {
        TakeBytes(got);
      }
    } else if (m_readPending && m_stallReads) {
      // Stalled: withdraw the read in flight (keeping whatever it already took).
      CancelIoEx(m_fromHost, &m_readOv);
      DWORD got = 0;
      // Waiting for the cancelled read frees m_readOv and m_rx; bytes it had taken still count
      // toward the report.
      if (GetOverlappedResult(m_fromHost, &m_readOv, &got, TRUE) && got > 0) TakeBytes(got);
      m_readPending = false;
    }
    WaitWhileHeld();
    // New ends first: a report queued right after the host opened its reading end must go to
    // that end, not be dropped for want of one.
    AdoptNewEnds();
    FlushDue();
    m_readsWithdrawn = m_stallReads && !m_readPending;
  }
  CloseServerEnds();
}

void SimDevice::TakeBytes(DWORD got) {
  // Reads may return part of a report: with a length of 65, reads of 40 and then 25 fill m_rx, the
  // report is handed on and the fill starts again at zero.
  m_rxFill += got;
  if (m_rxFill >= m_outputLength) {
    OnHostReport(m_rx, m_outputLength);
    m_rxFill = 0;
  }
}

void SimDevice::CloseFromHost() {
  // A read in flight is cancelled and waited out before the handle closes, because the system
  // writes into m_rx and m_readOv until it completes.
  if (m_readPending) {
    CancelIoEx(m_fromHost, &m_readOv);
    DWORD done = 0;
    GetOverlappedResult(m_fromHost, &m_readOv, &done, TRUE);
    m_readPending = false;
  }
  CloseEnd(m_fromHost);
  // A partial report from the old end must not be completed by bytes from the next.
  m_rxFill = 0;
}

void SimDevice::CloseServerEnds() {
  CloseFromHost();
  CloseEnd(m_toHost);
}

void SimDevice::AdoptNewEnds() {
  HANDLE fromHost = INVALID_HANDLE_VALUE, toHost = INVALID_HANDLE_VALUE;
  bool drop = false;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    std::swap(fromHost, m_newFromHost);
    std::swap(toHost, m_newToHost);
    std::swap(drop, m_dropEnds);
  }
  // Dropping comes before adopting: done the other way round, it would close the ends opened after
  // the unplug.
  if (drop) CloseServerEnds();
  if (fromHost != INVALID_HANDLE_VALUE) {
    CloseFromHost();  // a new host writer replaces the old one
    m_fromHost = fromHost;
  }
  if (toHost != INVALID_HANDLE_VALUE) {
    CloseEnd(m_toHost);
    m_toHost = toHost;
  }
}

void SimDevice::StartRead() {
  ResetEvent(m_readOv.hEvent);
  // Asks only for the rest of the current report, so one read never runs into the next report.
  DWORD want = m_outputLength - m_rxFill;
  if (m_outputLength == 0 || m_outputLength > sizeof(m_rx)) want = 1;
  // On an overlapped handle the event is set even when ReadFile finishes at once, so both outcomes
  // are collected through the wait.
  if (ReadFile(m_fromHost, m_rx + m_rxFill, want, nullptr, &m_readOv) ||
      GetLastError() == ERROR_IO_PENDING) {
    m_readPending = true;
  } else {
    // Any other failure, such as the host having closed its end, drops the link.
    CloseEnd(m_fromHost);
  }
}

void SimDevice::OnHostReport(const uint8_t* frame, DWORD length) {
  Report request{};
  // Byte 0 of the frame is the report id; the next 64 bytes are the request, and a shorter frame
  // leaves the rest zero.
  if (length > 1) memcpy(request.data(), frame + 1, std::min<DWORD>(64, length - 1));
  std::lock_guard<std::mutex> guard(m_lock);
  // Recorded before any fault applies, so an unanswered request still counts.
  m_received.push_back(request);
  uint8_t reply[64];
  if (!m_processor.Handle(request.data(), reply)) return;
  CommandReport::Seal(reply);

  DWORD delay = 0;
  int copies = 1;
  // The first plan with uses left whose cmd is negative or equals the request's code applies.
  auto plan = std::find_if(m_faults.begin(), m_faults.end(), [&](const FaultPlan& f) {
    return f.times != 0 && (f.cmd < 0 || f.cmd == request[0]);
  });
  if (plan != m_faults.end()) {
    switch (plan->fault) {
      case NoReply: copies = 0; break;
      case LateReply: delay = plan->delayMs; break;
      case BadCheck: reply[63] ^= 0xA5; break;
      // This case and the next reseal after changing a byte, so only that byte is off.
      case WrongCode: reply[0] = static_cast<uint8_t>(reply[0] + 1); CommandReport::Seal(reply); break;
      case BadFlag: reply[3] = 0; CommandReport::Seal(reply); break;
      case DoubleReply: copies = 2; break;
      // The reply waits in m_held, not the queue, until ReleaseHeld.
      case HeldReply: {
        Report held;
        memcpy(held.data(), reply, held.size());
        m_held.push_back(held);
        copies = 0;
        break;
      }
    }
    // Negative counts are never decremented, so the plan stays in force; times 2 applies twice and
    // is erased on the second use.
    if (plan->times > 0 && --plan->times == 0) m_faults.erase(plan);
  }
  for (int i = 0; i < copies; ++i) QueueReport(reply, delay);
}

// Every caller holds m_lock: ReleaseHeld, SendReport and OnHostReport queue under it.
void SimDevice::QueueReport(const uint8_t* report, DWORD delayMs) {
  Outgoing out;
  out.due = GetTickCount() + delayMs;
  // The frame is m_inputLength bytes: a zero report id in byte 0, then up to 64 report bytes.
  out.frame.assign(m_inputLength, 0);
  if (m_inputLength > 1) memcpy(out.frame.data() + 1, report, std::min<int>(64, m_inputLength - 1));
  // Keep the queue ordered by due time; equal times keep their order.
  auto at = std::find_if(m_outgoing.begin(), m_outgoing.end(), [&](const Outgoing& o) {
    // Goes before the first entry due strictly later, compared by signed difference so a tick wrap
    // still orders them; with entries due 100 and 200, a new one due 150 goes between them and one
    // due 200 goes after the existing 200.
    return static_cast<LONG>(o.due - out.due) > 0;
  });
  m_outgoing.insert(at, std::move(out));
}

DWORD SimDevice::NextTimeout() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_outgoing.empty()) return INFINITE;
  LONG left = static_cast<LONG>(m_outgoing.front().due - GetTickCount());
  // An overdue report gives zero, so the wait returns at once.
  return left > 0 ? static_cast<DWORD>(left) : 0;
}

void SimDevice::FlushDue() {
  for (;;) {
    std::vector<uint8_t> frame;
    HANDLE newToHost = INVALID_HANDLE_VALUE;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      // An unplug not yet carried out comes first (AdoptNewEnds, next pass): the reading end
      // taken up here would be dropped with the ends the unplug broke.
      if (m_dropEnds) return;
      // Under the lock that queued the report: a reading end the host opened before the
      // report was queued is the one it goes to.
      std::swap(newToHost, m_newToHost);
      if (newToHost != INVALID_HANDLE_VALUE) {
        CloseEnd(m_toHost);
        m_toHost = newToHost;
      }
      if (m_outgoing.empty() ||
          static_cast<LONG>(m_outgoing.front().due - GetTickCount()) > 0) {
        return;
      }
      // Recorded as sent before the write, so Sent lists a report even when no reading end takes
      // it.
      frame = std::move(m_outgoing.front().frame);
      m_outgoing.pop_front();
      Report r{};
      if (frame.size() > 1) memcpy(r.data(), frame.data() + 1, std::min<size_t>(64, frame.size() - 1));
      m_sent.push_back(r);
    }
    // Written outside m_lock, so a write that blocks does not keep tests or the host path from the
    // lock.
    WriteFrame(frame);
  }
}

void SimDevice::WriteFrame(const std::vector<uint8_t>& frame) {
  if (m_toHost == INVALID_HANDLE_VALUE || frame.empty()) return;
  OVERLAPPED ov{};
  ov.hEvent = m_writeEvent;
  ResetEvent(m_writeEvent);
  DWORD done = 0;
  if (WriteFile(m_toHost, frame.data(), static_cast<DWORD>(frame.size()), nullptr, &ov)) return;
  if (GetLastError() != ERROR_IO_PENDING) {
    CloseEnd(m_toHost);  // the host closed its reading end
    return;
  }
  // A write still pending after a second is cancelled; GetOverlappedResult then waits for it to
  // end, since ov lives on this stack frame.
  if (WaitForSingleObject(m_writeEvent, 1000) != WAIT_OBJECT_0) CancelIoEx(m_toHost, &ov);
  GetOverlappedResult(m_toHost, &ov, &done, TRUE);
}
