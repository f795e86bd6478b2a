#pragma once
// Bytes of an open file read into one heap block, for the readers that work over
// (pointer, size). A count beyond the file's end reads what is there.

#include "core/FCHeap.h"

#include <cstddef>
#include <cstdint>

class FCFile;

class FileBytes {
public:
    // What a block that cannot be had does.
    enum class Shortage {
        throws,        // NotEnoughMemoryException(where)
        leavesEmpty,   // nothing is read; held() is false
    };

    // From the file's position on; the position ends after the bytes read. The file's
    // failures are its own.
    FileBytes(FCFile& file, int64_t count, const char* where, Shortage shortage = Shortage::throws);

    bool held() const { return m_block.get() != nullptr; }
    const uint8_t* data() const { return static_cast<const uint8_t*>(m_block.get()); }
    uint8_t* data() { return static_cast<uint8_t*>(m_block.get()); }
    size_t size() const { return m_size; }

private:
    size_t m_size;
    FCHeapBlock m_block;   // owned; one byte more, so that an empty range still has a block; null after a shortage
};
