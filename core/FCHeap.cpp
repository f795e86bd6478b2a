#include "core/FCHeap.h"

#include "core/Diagnostic.h"

#include "core/Win32.h"

void* FCHeap::malloc(std::size_t sizeBytes, unsigned long flags)
{
    // HEAP_GENERATE_EXCEPTIONS has the same bit: it is ours, the heap never sees it.
    void* block = HeapAlloc(GetProcessHeap(), flags & ~throwOnFailure, sizeBytes);
    if (block == nullptr && (flags & throwOnFailure) != 0)
        throw NotEnoughMemoryException("FCHeap - malloc");
    return block;
}

int FCHeap::free(void* block, unsigned long flags)
{
    if (block == nullptr)
        return 0;
    return HeapFree(GetProcessHeap(), flags, block);
}
