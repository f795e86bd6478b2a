#pragma once
// The rest of an open file, from its position to its end, read as one block, so that a pure
// reader can parse a stored form over (pointer, size) however far the file goes on. The
// bytes come through the file, so its failures are the file's own (the Retry/Cancel box, then
// its exception). Taking bytes moves the file's position past them; what is not taken leaves
// the position where it was.

#include "core/FCHeap.h"
#include "core/files/FCFile.h"

#include <cstddef>
#include <cstdint>

class UxFileView {
public:
    // A rest that cannot be held in memory throws NotEnoughMemoryException with `where`.
    UxFileView(FCFile& file, const char* where);

    const uint8_t* data() const { return static_cast<const uint8_t*>(m_block.get()); }   // null when the rest is empty
    size_t size() const { return m_size; }
    void take(size_t bytes);                         // at most size()

private:
    UxFileView(const UxFileView&) = delete;
    UxFileView& operator=(const UxFileView&) = delete;

    FCFile& m_file;            // borrowed
    long long m_start;         // the file's position when the view was made
    size_t m_size;             // bytes from m_start to the end of the file
    FCHeapBlock m_block;       // owned: those bytes; null when the rest is empty
};
