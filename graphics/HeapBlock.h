#pragma once
// A process-heap block owned for one scope, for the work buffers of the surfaces and DIBs.

#include "core/FCHeap.h"

#include <cstddef>
#include <memory>

struct HeapBlockRelease {
    void operator()(void* block) const { FCHeap::free(block, 0); }
};

template <class T>
using HeapBlock = std::unique_ptr<T, HeapBlockRelease>;

// Throws NotEnoughMemoryException ("FCHeap - malloc") when the block cannot be had.
template <class T>
HeapBlock<T> newHeapBlock(size_t bytes, unsigned long flags = 0)
{
    return HeapBlock<T>(static_cast<T*>(FCHeap::malloc(bytes, flags | FCHeap::throwOnFailure)));
}
