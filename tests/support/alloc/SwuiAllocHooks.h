// The framework's allocator as a test needs it. A program linked with this library has
// SwuiMalloc and SwuiFree wrapped (CMakeLists.txt). While recycling, a block given back is the
// next one handed out for a request of its size (last given back, first handed out), and the
// blocks kept are freed when recycling stops; while refusing, every SwuiMalloc answers null, as
// an exhausted heap does. RecyclingAllocator and RefusingAllocator switch them for their
// lifetime.
#pragma once

class SwuiAllocHooks {
 public:
  static void SetRecycling(bool on);
  static void SetRefusing(bool on);
};
