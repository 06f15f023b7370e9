/*
 * Ties recycling of freed framework blocks to this object's lifetime.
 */
#include "RecyclingAllocator.h"

#include "SwuiAllocHooks.h"

RecyclingAllocator::RecyclingAllocator() { SwuiAllocHooks::SetRecycling(true); }

RecyclingAllocator::~RecyclingAllocator() { SwuiAllocHooks::SetRecycling(false); }
