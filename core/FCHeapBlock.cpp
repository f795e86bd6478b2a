// What the heap's users share on every host: the scoped block and the one-field holder.

#include "core/FCHeap.h"

#include "core/Diagnostic.h"

FCHeapBlock::FCHeapBlock(std::size_t sizeBytes, const char* where)
    : m_block(FCHeap::malloc(sizeBytes, FCHeap::zeroMemory))
{
    if (m_block == nullptr)
        throw NotEnoughMemoryException(where);
}

void freeHeapPointer(void* block)
{
    if (block != nullptr)
        FCHeap::free(block, 0);
}
