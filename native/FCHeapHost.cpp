// FCHeap on the host's C heap, for the native build of the pure code: the same contract as
// the process-heap version the game uses (null or NotEnoughMemoryException, zeroed blocks
// on request, a null free does nothing).

#include "core/FCHeap.h"

#include "core/Diagnostic.h"

#include <cstdlib>

void* FCHeap::malloc(std::size_t sizeBytes, unsigned long flags)
{
    // The process heap gives a block for 0 bytes too; the C heap may answer null.
    const std::size_t bytes = sizeBytes != 0 ? sizeBytes : 1;
    void* block = (flags & zeroMemory) != 0 ? std::calloc(1, bytes) : std::malloc(bytes);
    if (block == nullptr && (flags & throwOnFailure) != 0)
        throw NotEnoughMemoryException("FCHeap - malloc");
    return block;
}

int FCHeap::free(void* block, unsigned long)
{
    if (block == nullptr)
        return 0;
    std::free(block);
    return 1;
}
