#include "graphics/gdi/FileBytes.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"

#include <algorithm>

namespace {

size_t available(FCFile& file, int64_t count, const char* where)
{
    const int64_t bytes = std::max<int64_t>(0, std::min<int64_t>(count, file.bytesLeft()));
    if (bytes > 0x7FFFFFFF)
        throw NotEnoughMemoryException(where);
    return size_t(bytes);
}

} // namespace

FileBytes::FileBytes(FCFile& file, int64_t count, const char* where)
    : m_size(available(file, count, where))
    , m_block(m_size + 1, where)
{
    if (m_size > 0)
        file.readExactly(m_block.get(), DWORD(m_size), where);
}
