#include "graphics/image/PngReader.h"

#include "core/FCHeap.h"
#include "graphics/image/DibFormat.h"

#include <csetjmp>
#include <cstring>

namespace {

void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// Pictures of 2 GB and more are no pictures for a 32-bit process.
constexpr uint64_t kLargestPicture = 0x7FFFFFFF;

} // namespace

void pngReadCallback(png_structp png, png_bytep out, png_size_t n)
{
    auto* cursor = static_cast<PngCursor*>(png_get_io_ptr(png));
    if (n > size_t(cursor->end - cursor->next))
        png_error(png, "read past the end of the file");
    std::memcpy(out, cursor->next, n);
    cursor->next += n;
}

PngReader::PngReader(const uint8_t* data, size_t size)
    : m_png(nullptr), m_info(nullptr), m_cursor{data, data + size}, m_width(0), m_height(0), m_colorType(0)
{
}

PngReader::~PngReader()
{
    if (m_png != nullptr)
        png_destroy_read_struct(&m_png, m_info != nullptr ? &m_info : nullptr, nullptr);
}

bool PngReader::readHeader()
{
    if (m_cursor.end - m_cursor.next < 8 || png_sig_cmp(m_cursor.next, 0, 8) != 0)
        return false;
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (m_png == nullptr)
        return false;
    m_info = png_create_info_struct(m_png);
    return m_info != nullptr && readInfo() && uint64_t(rowBytes()) * m_height <= kLargestPicture;
}

bool PngReader::readInfo()
{
    if (setjmp(png_jmpbuf(m_png)) != 0)
        return false;
    png_set_user_limits(m_png, dib::kMaxSide, dib::kMaxSide);
    png_set_read_fn(m_png, &m_cursor, pngReadCallback);
    png_read_info(m_png, m_info);
    int depth = 0;
    png_get_IHDR(m_png, m_info, &m_width, &m_height, &depth, &m_colorType, nullptr, nullptr, nullptr);
    if (m_colorType == PNG_COLOR_TYPE_PALETTE || (m_colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        || png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0)
        png_set_expand(m_png);
    if (depth > 8)
        png_set_strip_16(m_png);
    if (m_colorType == PNG_COLOR_TYPE_GRAY || m_colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(m_png);
    if ((m_colorType & PNG_COLOR_MASK_ALPHA) == 0)
        png_set_filler(m_png, 0, PNG_FILLER_AFTER);
    png_set_bgr(m_png);
    png_set_interlace_handling(m_png);
    png_read_update_info(m_png, m_info);
    return png_get_rowbytes(m_png, m_info) == rowBytes();
}

bool PngReader::readRows(uint8_t* pixels)
{
    const FCHeapBlock rows(FCHeap::malloc(sizeof(png_bytep) * m_height, 0));
    if (rows.get() == nullptr)
        return false;
    // Row i from the top lands where a bottom-up surface keeps it.
    auto* table = static_cast<png_bytep*>(rows.get());
    for (png_uint_32 i = 0; i < m_height; ++i)
        table[i] = pixels + (m_height - 1 - i) * rowBytes();
    return readImage(table);
}

bool PngReader::readImage(png_bytep* rows)
{
    if (setjmp(png_jmpbuf(m_png)) != 0)
        return false;
    png_read_image(m_png, rows);
    return true;
}

void pngSplitAlpha(const uint8_t* pixels, size_t width, size_t height, uint8_t* colours, uint8_t* alpha, size_t alphaPitch)
{
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* source = pixels + y * width * 4;
        uint8_t* target = colours + y * width * 4;
        uint8_t* plane = alpha + y * alphaPitch;
        for (size_t x = 0; x < width; ++x) {
            target[4 * x] = source[4 * x];
            target[4 * x + 1] = source[4 * x + 1];
            target[4 * x + 2] = source[4 * x + 2];
            target[4 * x + 3] = 0;
            plane[x] = source[4 * x + 3];
        }
    }
}
