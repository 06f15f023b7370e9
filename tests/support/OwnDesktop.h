// Every test program runs on a desktop of its own. Test programs run beside one another under
// one Wine server, and a desktop has one foreground window: a window that another test program
// activates takes the keyboard from this one's (a dialog opened here is no longer the active
// window, a skinned menu ends at once). So the program, started, starts itself again on a new
// desktop, waits for that run and ends with its exit code; every thread of that run, and every
// program it starts, lives on the new desktop.
#pragma once
#include <windows.h>

class OwnDesktop {
 public:
  // True in the run on the desktop of its own.
  static bool Inside();
  // Runs this program again, with the same command line and standard handles, on a new
  // desktop; its exit code, or 125 (after a line on the standard error) when it could not run.
  static int RunAgain();
};
