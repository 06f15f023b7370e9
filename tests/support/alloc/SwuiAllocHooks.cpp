#include "SwuiAllocHooks.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

// The wrapped functions by their linker names: SWUI::SwuiMalloc(size_t), SWUI::SwuiFree(void*).
#ifdef _WIN64
#define REAL_MALLOC __real__ZN4SWUI10SwuiMallocEy
#define WRAP_MALLOC __wrap__ZN4SWUI10SwuiMallocEy
#else
#define REAL_MALLOC __real__ZN4SWUI10SwuiMallocEj
#define WRAP_MALLOC __wrap__ZN4SWUI10SwuiMallocEj
#endif
#define REAL_FREE __real__ZN4SWUI8SwuiFreeEPv
#define WRAP_FREE __wrap__ZN4SWUI8SwuiFreeEPv

extern "C" {
void* REAL_MALLOC(size_t size);
void REAL_FREE(void* block);
void* WRAP_MALLOC(size_t size);
void WRAP_FREE(void* block);
}

namespace {

// The sizes of the blocks handed out through the wrapper (a block given back must be handed out
// again only for its own size), and while recycling, the blocks given back by size.
struct Blocks {
  std::mutex lock;
  std::unordered_map<void*, size_t> sizes;
  std::map<size_t, std::vector<void*>> kept;
  bool recycling = false;
  bool refusing = false;
};

Blocks& TheBlocks() {
  static Blocks blocks;
  return blocks;
}

}  // namespace

void SwuiAllocHooks::SetRecycling(bool on) {
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> hold(b.lock);
  b.recycling = on;
  if (on) return;
  for (auto& entry : b.kept) {
    for (void* block : entry.second) REAL_FREE(block);
  }
  b.kept.clear();
}

void SwuiAllocHooks::SetRefusing(bool on) {
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> hold(b.lock);
  b.refusing = on;
}

void* WRAP_MALLOC(size_t size) {
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> hold(b.lock);
  if (b.refusing) return nullptr;
  auto kept = b.kept.find(size);
  void* block = nullptr;
  if (kept != b.kept.end() && !kept->second.empty()) {
    block = kept->second.back();
    kept->second.pop_back();
  } else {
    block = REAL_MALLOC(size);
  }
  if (block != nullptr) b.sizes[block] = size;
  return block;
}

void WRAP_FREE(void* block) {
  if (block == nullptr) return;
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> hold(b.lock);
  auto known = b.sizes.find(block);
  // A block from the framework's other allocation paths (realloc, calloc) is not ours to keep.
  if (!b.recycling || known == b.sizes.end()) {
    if (known != b.sizes.end()) b.sizes.erase(known);
    REAL_FREE(block);
    return;
  }
  b.kept[known->second].push_back(block);
  b.sizes.erase(known);
}
