#pragma once
// Blocks on the process heap, which every module shares, so a block may be freed by a
// module other than the one that took it. No object: two functions.

#include <cstddef>

namespace FCHeap {

// Flag bits of malloc. The others are the heap's own.
enum : unsigned long {
    throwOnFailure = 0x4,   // throw NotEnoughMemoryException("FCHeap - malloc") instead of null
    zeroMemory = 0x8,       // the block comes zeroed
};

// Null when the block cannot be had, unless throwOnFailure asks for the exception.
void* malloc(std::size_t sizeBytes, unsigned long flags);
// Non-zero when the block was freed; 0 for a null pointer.
int free(void* block, unsigned long flags);

} // namespace FCHeap

// The destruction of a one-field holder of an FCHeap block: frees it unless null.
void freeHeapPointer(void* block);

// Holds one FCHeap block for a scope and frees it at the end, unless it is handed on with
// release().
class FCHeapBlock {
public:
    explicit FCHeapBlock(void* block) : m_block(block) {}
    // A zeroed block of sizeBytes; NotEnoughMemoryException(where) when it cannot be had.
    FCHeapBlock(std::size_t sizeBytes, const char* where);
    ~FCHeapBlock() { freeHeapPointer(m_block); }
    void* get() const { return m_block; }
    char* bytes() const { return static_cast<char*>(m_block); }
    void* release()
    {
        void* block = m_block;
        m_block = nullptr;
        return block;
    }

private:
    FCHeapBlock(const FCHeapBlock&) = delete;
    FCHeapBlock& operator=(const FCHeapBlock&) = delete;

    void* m_block;   // owned
};
