/*
 * Ties refusal of every framework allocation to this object's lifetime.
 */
#include "RefusingAllocator.h"

#include "SwuiAllocHooks.h"

RefusingAllocator::RefusingAllocator() { SwuiAllocHooks::SetRefusing(true); }

RefusingAllocator::~RefusingAllocator() { SwuiAllocHooks::SetRefusing(false); }
