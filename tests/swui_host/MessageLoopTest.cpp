// The message loop: filters, idle handlers, the ways out, nesting and its factory.
#include <doctest/doctest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DebugOutputCapture.h"
#include "HostRig.h"
#include "core/CSimpleWnd.h"
#include "core/SDefMsgLoopFactory.h"
#include "core/SMessageLoop.h"

using namespace SWUI;

namespace {

// A window whose handlers are installed by the test; it records what reached it.
class ScriptWnd : public CSimpleWnd {
 public:
  // Claims only map 0, scripted messages and a set handler; everything else returns FALSE and goes
  // to the default procedure. The message is logged before the handler runs, so a handler that
  // runs a loop of its own still has its message first in the log.
  BOOL ProcessWindowMessage(HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT& lResult,
                            DWORD mapId) override {
    if (mapId != 0 || !Scripted(msg) || onMessage == nullptr) return FALSE;
    log.push_back(msg);
    lResult = 0;
    onMessage(msg, wParam);
    return TRUE;
  }
  std::function<void(UINT, WPARAM)> onMessage;
  std::vector<UINT> log;

 private:
  // The raw 0x118 is listed beside the mouse moves so that it can be posted and observed as one of
  // the messages that do not re-arm the idle phase.
  static bool Scripted(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE || msg == 0x118 ||
           msg >= WM_APP;
  }
};

// Looks only at WM_APP, so the timers and other traffic of the other tests pass every filter
// untouched; consume decides whether the loop stops asking further filters.
struct Filter : SWUI::IMessageFilter {
  Filter(std::vector<char>* seen, char name, bool consume)
      : seen(seen), name(name), consume(consume) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_APP) return FALSE;
    seen->push_back(name);
    return consume ? TRUE : FALSE;
  }
  std::vector<char>* seen;
  char name;
  bool consume;
};

// The count goes up before the callback, so the callback sees 1 on its first call; returning TRUE
// keeps the handler registered.
struct IdleCounter : IIdleHandler {
  BOOL OnIdle() override {
    ++count;
    if (onIdle) onIdle(count);
    return TRUE;
  }
  int count = 0;
  std::function<void(int)> onIdle;
};

}  // namespace

TEST_CASE("filters are asked from the last added; the first that consumes ends the search") {
  HostRig rig;
  ScriptWnd wnd;
  REQUIRE(wnd.Create(L"w", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr) != nullptr);
  SMessageLoop loop;
  std::vector<char> seen;
  Filter a(&seen, 'a', false), b(&seen, 'b', true), c(&seen, 'c', false);
  loop.AddMessageFilter(&a);
  loop.AddMessageFilter(nullptr);  // skipped
  loop.AddMessageFilter(&b);
  loop.AddMessageFilter(&c);

  MSG msg = {wnd.m_hWnd, WM_APP, 0, 0, 0, {0, 0}};
  CHECK(loop.PreTranslateMessage(&msg));
  // 'c' was added last and is asked first; 'b' consumes, so 'a' is never asked, and the null entry
  // causes no call.
  CHECK(seen == std::vector<char>{'c', 'b'});

  // Consumed messages are never dispatched; the others are.
  wnd.onMessage = [](UINT, WPARAM) {};
  // OnMsg asks the filters first; 'b' still consumes, so nothing reaches the window.
  loop.OnMsg(&msg);
  CHECK(wnd.log.empty());
  CHECK(loop.RemoveMessageFilter(&b));
  // A second removal finds nothing and answers FALSE.
  CHECK_FALSE(loop.RemoveMessageFilter(&b));
  seen.clear();
  loop.OnMsg(&msg);
  CHECK(seen == std::vector<char>{'c', 'a'});
  CHECK(wnd.log == std::vector<UINT>{WM_APP});
}

// The first idle call posts the message and starts a 200 ms timer. If the message re-arms the idle
// phase, the second idle call quits before the timer fires; if not, the loop blocks until the
// timer arrives.
TEST_CASE("mouse moves do not re-arm the idle phase; other messages do") {
  HostRig rig;
  ScriptWnd wnd;
  REQUIRE(wnd.Create(L"w", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr) != nullptr);
  struct Case {
    UINT msg;
    bool reArms;
  };
  for (Case c : {Case{WM_MOUSEMOVE, false}, Case{WM_NCMOUSEMOVE, false}, Case{0x118, false},
                 Case{WM_KEYDOWN, true}, Case{WM_APP, true}}) {
    CAPTURE(c.msg);
    SMessageLoop loop;
    IdleCounter idle;
    std::vector<std::string> events;
    idle.onIdle = [&](int n) {
      events.push_back("idle");
      if (n == 1) {
        wnd.PostMessage(c.msg, 0, 0);
        // Without a re-armed idle phase the loop waits for this timer.
        wnd.SetTimer(1, 200);
      } else {
        loop.Quit();
      }
    };
    loop.AddIdleHandler(&idle);
    wnd.log.clear();
    wnd.onMessage = [&](UINT msg, WPARAM) { events.push_back(msg == c.msg ? "msg" : "other"); };
    // The timer reaches the window's default procedure; the loop sees it pass.
    struct TimerSpy : SWUI::IMessageFilter {
      std::vector<std::string>* events;
      BOOL PreTranslateMessage(MSG* m) override {
        if (m->message == WM_TIMER) {
          events->push_back("timer");
          // Killed on first sight so that the timer is seen once per case.
          KillTimer(m->hwnd, m->wParam);
        }
        return FALSE;
      }
    } spy;
    spy.events = &events;
    loop.AddMessageFilter(&spy);
    loop.Run();
    // The window is shared by all cases; a timer left behind would reach the next case's loop and
    // add a "timer" event.
    wnd.KillTimer(1);
    MSG stale;
    while (PeekMessageW(&stale, wnd.m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    const std::vector<std::string> expected =
        c.reArms ? std::vector<std::string>{"idle", "msg", "idle"}
                 : std::vector<std::string>{"idle", "msg", "timer", "idle"};
    CHECK(events == expected);
  }
}

// 'once' removes itself while it is being called, yet 'every' still runs in that same idle pass;
// the posted WM_APP + 1 re-arms idle, and the second call of 'every' quits.
TEST_CASE("an idle handler that leaves the loop while it is called; the next one still runs") {
  HostRig rig;
  ScriptWnd wnd;
  REQUIRE(wnd.Create(L"w", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr) != nullptr);
  SMessageLoop loop;
  std::vector<std::string> events;
  wnd.onMessage = [&](UINT msg, WPARAM) { events.push_back(std::to_string(msg - WM_APP)); };
  IdleCounter once;
  once.onIdle = [&](int) {
    events.push_back("once");
    loop.RemoveIdleHandler(&once);
    wnd.PostMessage(WM_APP + 1);
  };
  IdleCounter every;
  every.onIdle = [&](int n) {
    events.push_back("every");
    if (n == 2) loop.Quit();
  };
  loop.AddIdleHandler(&once);
  loop.AddIdleHandler(&every);
  loop.Run();
  CHECK(events == std::vector<std::string>{"once", "every", "1", "every"});
}

TEST_CASE("Quit ends Run after the current message, with that message's wParam") {
  HostRig rig;
  ScriptWnd wnd;
  REQUIRE(wnd.Create(L"w", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr) != nullptr);
  SMessageLoop loop;
  loop.Quit();  // not running: no effect
  CHECK_FALSE(loop.IsRunning());
  bool runningInside = false;
  wnd.onMessage = [&](UINT msg, WPARAM) {
    runningInside = loop.IsRunning() != FALSE;
    if (msg == WM_APP) loop.Quit();
  };
  wnd.PostMessage(WM_APP + 1, 5);
  wnd.PostMessage(WM_APP, 42);
  wnd.PostMessage(WM_APP + 2, 9);  // still queued when the loop ends
  // Quit is called while WM_APP carries wParam 42; Run returns after that message, leaving WM_APP
  // + 2 in the queue.
  CHECK(loop.Run() == 42);
  CHECK(runningInside);
  CHECK_FALSE(loop.IsRunning());
  CHECK(wnd.log == std::vector<UINT>{WM_APP + 1, WM_APP});

  // The loop can run again; the message left over is handled then.
  wnd.onMessage = [&](UINT msg, WPARAM) {
    if (msg == WM_APP + 2) PostQuitMessage(3);
  };
  // The second Run dispatches the leftover WM_APP + 2, whose handler posts WM_QUIT with code 3.
  CHECK(loop.Run() == 3);
}

TEST_CASE("WM_QUIT ends Run with its exit code and a log line") {
  HostRig rig;
  SMessageLoop loop;
  DebugOutputCapture capture;
  PostQuitMessage(7);
  CHECK(loop.Run() == 7);
  // The exit code is taken from the WM_QUIT that PostQuitMessage(7) queued before Run started.
  CHECK(capture.Contains("SMessageLoop::Run - exiting,code = 7"));
  CHECK_FALSE(loop.IsRunning());
}

// The inner loop runs inside the outer loop's WM_APP handler. It handles WM_APP + 1, during which
// the outer loop still reports running, and it ends with that message's wParam 0.
TEST_CASE("loops nest: a handler runs an inner loop from the factory") {
  HostRig rig;
  ScriptWnd wnd;
  REQUIRE(wnd.Create(L"w", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr) != nullptr);
  IMsgLoopFactory* factory = rig.app->GetMsgLoopFactory();
  SMessageLoop* outer = rig.app->GetMsgLoop();
  int innerResult = -1;
  bool outerRunningInside = false;
  SMessageLoop* inner = nullptr;
  wnd.onMessage = [&](UINT msg, WPARAM) {
    if (msg == WM_APP) {
      inner = factory->CreateMsgLoop();
      REQUIRE(inner != nullptr);
      wnd.PostMessage(WM_APP + 1);
      innerResult = inner->Run();
      // The loop is destroyed before WM_APP + 2 is posted, so WM_APP + 3, queued earlier, is the
      // first message the outer loop handles after the handler returns.
      factory->DestroyMsgLoop(inner);
      inner = nullptr;
      wnd.PostMessage(WM_APP + 2, 11);
    } else if (msg == WM_APP + 1) {
      outerRunningInside = outer->IsRunning() != FALSE;
      inner->Quit();
      wnd.PostMessage(WM_APP + 3);  // wakes nobody: the inner loop has quit
    } else if (msg == WM_APP + 2) {
      outer->Quit();
    }
  };
  wnd.PostMessage(WM_APP);
  CHECK(outer->Run() == 11);
  CHECK(innerResult == 0);  // WM_APP + 1 carried wParam 0
  CHECK(outerRunningInside);
  // WM_APP comes first because it is logged before its handler runs the inner loop. WM_APP + 3
  // comes before WM_APP + 2 because it was queued first. WM_APP + 2 then quits the outer loop with
  // wParam 11.
  CHECK(wnd.log == std::vector<UINT>{WM_APP, WM_APP + 1, WM_APP + 3, WM_APP + 2});
}
