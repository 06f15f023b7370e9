// The framework's allocator as a busy heap may behave, for the tree tests: while a
// RecyclingAllocator lives, a block given back is the next one handed out for a request of its
// size (SwuiAllocHooks.h), so that a removed item's node goes to the next node for certain
// rather than by the heap's chance. The blocks kept are freed when it ends.
#pragma once

class RecyclingAllocator {
 public:
  RecyclingAllocator();
  ~RecyclingAllocator();
  RecyclingAllocator(const RecyclingAllocator&) = delete;
  RecyclingAllocator& operator=(const RecyclingAllocator&) = delete;
};
