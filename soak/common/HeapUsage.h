#pragma once
// The bytes this process's heaps hand out: the busy blocks of every heap, walked. A leak
// shows as more; a heap that merely grew its pages does not. The soak game samples it, and
// the tests that look for leaks of a module measure with it.

#include "core/Win32.h"

#include <cstdint>
#include <vector>

namespace soak {

inline uint64_t heapBytesInUse()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    uint64_t used = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                used += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return used;
}

} // namespace soak
