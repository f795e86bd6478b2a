#include "graphics/gdi/FileBytes.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"

#include <algorithm>

namespace {

// Blocks of 2 GB and more are never had in a 32-bit process.
constexpr int64_t kLargestBlock = 0x7FFFFFFE;

int64_t wanted(FCFile& file, int64_t count) { return std::max<int64_t>(0, std::min<int64_t>(count, file.bytesLeft())); }

// One byte more than the range, so that an empty range still has a block.
void* blockFor(int64_t bytes) { return bytes <= kLargestBlock ? FCHeap::malloc(size_t(bytes) + 1, FCHeap::zeroMemory) : nullptr; }

} // namespace

FileBytes::FileBytes(FCFile& file, int64_t count, const char* where, Shortage shortage)
    : m_size(size_t(std::min(wanted(file, count), kLargestBlock)))
    , m_block(blockFor(wanted(file, count)))
{
    if (m_block.get() == nullptr) {
        m_size = 0;
        if (shortage == Shortage::throws)
            throw NotEnoughMemoryException(where);
        return;
    }
    if (m_size > 0)
        file.readExactly(m_block.get(), DWORD(m_size), where);
}
