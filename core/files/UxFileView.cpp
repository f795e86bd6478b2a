/*
 * Reads the rest of a file into one block and seeks back, so that take alone decides how far the
 * file moves on.
 */
#include "core/files/UxFileView.h"

#include "core/Diagnostic.h"

namespace {

// No block of 2 GB or more is had in a 32-bit process.
constexpr long long kLargestRest = 0x7FFFFFFE;

size_t restOf(FCFile& file, const char* where)
{
    const long long rest = file.bytesLeft();
    if (rest > kLargestRest)
        throw NotEnoughMemoryException(where);
    // A position at or past the end gives 0, and then no block is allocated.
    return rest > 0 ? static_cast<size_t>(rest) : 0;
}

} // namespace

UxFileView::UxFileView(FCFile& file, const char* where)
    : m_file(file), m_start(file.position()), m_size(restOf(file, where)),
      m_block(m_size > 0 ? FCHeapBlock(m_size, where).release() : nullptr)
{
    if (m_size == 0)
        return;
    file.readExactly(m_block.get(), static_cast<DWORD>(m_size), where);
    file.seek(m_start);
}

void UxFileView::take(size_t bytes)
{
    // Counted from m_start, so a second take replaces the first and does not add to it.
    m_file.seek(m_start + static_cast<long long>(bytes < m_size ? bytes : m_size));
}
