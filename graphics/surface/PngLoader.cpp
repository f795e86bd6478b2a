// libpng leaves a failing call through longjmp to the last setjmp: the functions that set one
// hold no object with a destructor, and everything they allocate is owned outside them.
#include "graphics/surface/PngLoader.h"

#include "core/FCHeap.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FileBytes.h"
#include "graphics/image/DibFormat.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

constexpr const char* kWhere = "loadPng";

// The read cursor over the file's bytes.
struct PngCursor {
    const uint8_t* next;
    const uint8_t* end;
};

void pngReadCallback(png_structp png, png_bytep out, png_size_t n)
{
    auto* cursor = static_cast<PngCursor*>(png_get_io_ptr(png));
    if (n > size_t(cursor->end - cursor->next))
        png_error(png, "read past the end of the file");
    std::memcpy(out, cursor->next, n);
    cursor->next += n;
}

void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// The read and info structures, destroyed however the decoding ends.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngCursor cursor{};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = 0;
    ~PngReader()
    {
        if (png != nullptr)
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
};

// The header and the transformations to 4-byte blue, green, red, fourth rows.
bool readHeader(PngReader& r)
{
    if (setjmp(png_jmpbuf(r.png)) != 0)
        return false;
    png_set_user_limits(r.png, dib::kMaxSide, dib::kMaxSide);
    png_set_read_fn(r.png, &r.cursor, pngReadCallback);
    png_read_info(r.png, r.info);
    int depth = 0;
    png_get_IHDR(r.png, r.info, &r.width, &r.height, &depth, &r.colorType, nullptr, nullptr, nullptr);
    if (r.colorType == PNG_COLOR_TYPE_PALETTE || (r.colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        || png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0)
        png_set_expand(r.png);
    if (depth > 8)
        png_set_strip_16(r.png);
    if (r.colorType == PNG_COLOR_TYPE_GRAY || r.colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    if ((r.colorType & PNG_COLOR_MASK_ALPHA) == 0)
        png_set_filler(r.png, 0, PNG_FILLER_AFTER);
    png_set_bgr(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    return png_get_rowbytes(r.png, r.info) == size_t(r.width) * 4;
}

bool readRows(PngReader& r, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(r.png)) != 0)
        return false;
    png_read_image(r.png, rows);
    return true;
}

} // namespace

bool loadPng(FCVSurface24& surface, FCFile& file)
{
    // Memory the file's bytes cannot have sends it on to the other readers.
    const FileBytes bytes(file, file.bytesLeft(), kWhere, FileBytes::Shortage::leavesEmpty);
    if (!bytes.held())
        return false;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return false;
    PngReader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (r.png == nullptr)
        return false;
    r.info = png_create_info_struct(r.png);
    r.cursor = PngCursor{bytes.data(), bytes.data() + bytes.size()};
    if (r.info == nullptr || !readHeader(r))
        return false;
    const size_t rowBytes = size_t(r.width) * 4;
    if (uint64_t(rowBytes) * r.height > 0x7FFFFFFF)
        return false;
    const FCHeapBlock pixels(FCHeap::malloc(rowBytes * r.height, 0));
    const FCHeapBlock rows(FCHeap::malloc(sizeof(png_bytep) * r.height, 0));
    if (pixels.get() == nullptr || rows.get() == nullptr)
        return false;
    // Row i from the top lands where a bottom-up surface keeps it.
    auto* table = static_cast<png_bytep*>(rows.get());
    for (png_uint_32 i = 0; i < r.height; ++i)
        table[i] = reinterpret_cast<png_bytep>(pixels.bytes()) + (r.height - 1 - i) * rowBytes;
    if (!readRows(r, table))
        return false;

    surface.create(int(r.width), int(r.height));
    if (!surface.hasPicture())
        return false;
    GdiFlush();
    const uint8_t* from = reinterpret_cast<const uint8_t*>(pixels.bytes());
    if ((r.colorType & PNG_COLOR_MASK_ALPHA) == 0) {
        std::memcpy(surface.bits(), from, rowBytes * r.height);
        return true;
    }
    FCVSurface* plane = surface.createAlpha(0);
    const int w = int(r.width);
    for (png_uint_32 y = 0; y < r.height; ++y) {
        const uint8_t* source = from + y * rowBytes;   // bottom-up, as the surface
        uint8_t* target = surface.bits() + y * rowBytes;
        uint8_t* alpha = plane->bits() + y * size_t(plane->pitch());
        for (int x = 0; x < w; ++x) {
            target[4 * x] = source[4 * x];
            target[4 * x + 1] = source[4 * x + 1];
            target[4 * x + 2] = source[4 * x + 2];
            target[4 * x + 3] = 0;
            alpha[x] = source[4 * x + 3];
        }
    }
    return true;
}
