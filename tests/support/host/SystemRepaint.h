// The full repaint the window system asks of a window that no element asked for: the window
// restored (from a minimise, or sized back as it was). The system sends WM_SIZE of the size the
// window has, invalidates its client whole and sends WM_PAINT; a host answers by painting its
// whole tree over what it cached of it (its cached background and the drawings kept over it),
// so this is the repaint that shows a cache that went stale. The root's own invalidation is not
// it: that says the root's look changed and throws every cache away.
#pragma once
#include <windows.h>

namespace SystemRepaint {

// WM_SIZE of the window's size (maximised or restored, as it is), the client invalidated,
// and the WM_PAINT that follows, through the window's own procedure.
void AsRestored(HWND hwnd);

}  // namespace SystemRepaint
