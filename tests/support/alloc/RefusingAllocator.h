// An exhausted heap, for the tests of what the framework does when memory runs out: while a
// RefusingAllocator lives, every SwuiMalloc answers null (SwuiAllocHooks.h).
#pragma once

class RefusingAllocator {
 public:
  RefusingAllocator();
  ~RefusingAllocator();
  RefusingAllocator(const RefusingAllocator&) = delete;
  RefusingAllocator& operator=(const RefusingAllocator&) = delete;
};
