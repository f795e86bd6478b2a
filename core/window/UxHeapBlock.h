#pragma once
// One block of the process heap held for a scope, or handed on with release(). A block
// that cannot be had throws NotEnoughMemoryException with the caller's context.

#include "core/Diagnostic.h"
#include "core/FCHeap.h"

#include <cstddef>

class UxHeapBlock {
public:
    UxHeapBlock(std::size_t sizeBytes, const char* where)
        : m_block(static_cast<char*>(FCHeap::malloc(sizeBytes, FCHeap::zeroMemory)))
    {
        if (m_block == nullptr)
            throw NotEnoughMemoryException(where);
    }
    ~UxHeapBlock() { FCHeap::free(m_block, 0); }
    UxHeapBlock(const UxHeapBlock&) = delete;
    UxHeapBlock& operator=(const UxHeapBlock&) = delete;

    char* get() const { return m_block; }
    char* release()
    {
        char* block = m_block;
        m_block = nullptr;
        return block;
    }

private:
    char* m_block;   // owned until release; zeroed when taken
};
