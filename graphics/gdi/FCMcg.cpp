/*
 * Reads MCG pictures from a byte range of an open file or from memory, and reads or rewrites the
 * colour table stored in the range. attach records the range as absolute file positions, and later
 * operations seek from them whatever the file's position has become. Both decoders check the
 * signature, then share decodeBytes. The colour-table operations go through readHead, which also
 * turns away a missing or closed file.
 */
#include "graphics/gdi/FCMcg.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FileBytes.h"
#include "graphics/gdi/PictureRefusal.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/McgFormat.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kWhere = "FCMcg - decodeFile";
// The header, the masks and the largest colour table.
constexpr size_t kHeadBytes = mcg::kHeaderBytes + dib::kMaskBytes + 4 * mcg::kMaxColors;

} // namespace

FCCg::FCCg() : m_file(nullptr), m_start(0), m_end(0) {}

FCCg::~FCCg() = default;

// A null or closed file leaves any earlier binding as it was. From position 100, size 50 gives the
// range 100 to 150; size -1 with 400 bytes left ends it at 500.
void FCCg::attach(FCFile* file, int size)
{
    if (file == nullptr || !file->isOpen())
        return;
    m_file = file;
    m_start = int(file->position());
    m_end = size >= 0 ? m_start + size : int(file->position() + file->bytesLeft());
}

FCMcg::FCMcg() = default;

FCMcg::~FCMcg() = default;

bool FCMcg::canDecode()
{
    return true;
}

bool FCMcg::isMcg()
{
    unsigned char head[kHeadBytes];
    size_t bytes = 0;
    return readHead(head, bytes);
}

bool FCMcg::readHead(unsigned char* head, size_t& headBytes)
{
    headBytes = 0;
    if (m_file == nullptr || !m_file->isOpen())
        return false;
    m_file->seek(m_start);
    // A range shorter than kHeadBytes asks just for its own length, so bytes after the range are
    // not taken for header. The read may give fewer still, so parsers must go by headBytes.
    const DWORD wanted = DWORD(std::min<int64_t>(int64_t(kHeadBytes), std::max(0, m_end - m_start)));
    headBytes = m_file->read(head, wanted);
    m_file->seek(m_start);
    return mcg::isMcg(head, headBytes);
}

void* FCMcg::decodeFile()
{
    if (m_file == nullptr || !m_file->isOpen())
        return nullptr;
    m_file->seek(m_start);
    const FileBytes range(*m_file, std::max(0, m_end - m_start), kWhere);
    // Going back before the signature check leaves the file at the range start for a refused range
    // too.
    m_file->seek(m_start);
    if (!mcg::isMcg(range.data(), range.size()))
        return nullptr;
    return decodeBytes(range.data(), range.size(), m_file->name().text());
}

void* FCMcg::decodeMemory(const void* data, int size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (data == nullptr || size < 0 || !mcg::isMcg(bytes, size_t(size)))
        return nullptr;
    return decodeBytes(bytes, size_t(size), "FCMcg - decodeMemory");
}

void* FCMcg::decodeBytes(const uint8_t* data, size_t size, const char* source)
{
    mcg::Header header{};
    // A CannotReadException from readHeader ends here as a trace and null, before anything is
    // allocated.
    if (!acceptsPicture(source, [&] { header = mcg::readHeader(data, size); }))
        return nullptr;
    // Zeroed, so bytes that decode does not write stay 0. The caller becomes the owner only at
    // release().
    FCHeapBlock block(FCHeap::malloc(mcg::packedDibBytes(header), FCHeap::throwOnFailure | FCHeap::zeroMemory));
    mcg::decode(data, size, header, static_cast<uint8_t*>(block.get()));
    return block.release();
}

int64_t FCMcg::rangeBytes() const
{
    // A range given longer than the file ends with the file.
    const int64_t fileEnd = m_file->position() + m_file->bytesLeft();
    // With a range from 100 to 600 in a file of 400 bytes, this gives 300. Needs an attached file,
    // which callers establish by a successful readHead.
    return std::max<int64_t>(0, std::min<int64_t>(m_end, fileEnd) - m_start);
}

void FCMcg::readPaletteFlags(int flags[256])
{
    unsigned char head[kHeadBytes];
    size_t bytes = 0;
    if (readHead(head, bytes))
        mcg::readPaletteFlags(head, bytes, flags);
}

int FCMcg::colorCount()
{
    unsigned char head[kHeadBytes];
    size_t bytes = 0;
    return readHead(head, bytes) ? int(mcg::storedColors(head, bytes)) : 0;
}

// No length is passed for `out`, so the caller must provide room for colorCount() entries.
void FCMcg::readPalette(RGBQUAD* out)
{
    unsigned char head[kHeadBytes];
    size_t bytes = 0;
    if (!readHead(head, bytes) || out == nullptr)
        return;
    // The whole stored table, which may be longer than the head holds.
    const size_t held = mcg::heldPaletteBytes(mcg::storedColors(head, bytes), uint64_t(rangeBytes()));
    m_file->seek(m_start + int64_t(mcg::kPaletteOffset));
    if (held > 0)
        m_file->read(out, DWORD(held));
    m_file->seek(m_start);
}

void FCMcg::writePalette(const RGBQUAD* table, int count)
{
    unsigned char head[kHeadBytes];
    size_t bytes = 0;
    if (!readHead(head, bytes) || table == nullptr || count <= 0)
        return;
    // More entries than the file holds would overwrite its rows, or lengthen it.
    const uint32_t stored = mcg::storedColors(head, bytes);
    // The smallest limit wins: count 300, 256 stored colours and 402 held bytes give 100 entries,
    // as the division drops a partial one.
    const size_t entries = std::min({size_t(count), size_t(stored), mcg::heldPaletteBytes(stored, uint64_t(rangeBytes())) / 4});
    if (entries == 0)
        return;
    m_file->seek(m_start + int64_t(mcg::kPaletteOffset));
    m_file->writeAll(table, DWORD(4 * entries), "FCMcg - writePalette");
    m_file->seek(m_start);
}
