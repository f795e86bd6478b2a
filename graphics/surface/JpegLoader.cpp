// libjpeg's errors leave through longjmp to the last setjmp: the functions that set one hold
// no object with a destructor, and everything they allocate is owned outside them.
#include "graphics/surface/JpegLoader.h"

#include "core/FCHeap.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FileBytes.h"
#include "graphics/image/DibFormat.h"
#include "graphics/surface/FCVSurface24.h"

#include <csetjmp>
#include <cstring>

namespace {

constexpr const char* kWhere = "loadJpeg";

// The source record, then the two bytes of the end-of-image marker it falls back on.
struct JpegMemorySource {
    jpeg_source_mgr base;
    JOCTET* marker;   // in the decompressor's permanent pool
};

void jpegMemInitSource(j_decompress_ptr) {}
void jpegMemTermSource(j_decompress_ptr) {}

boolean jpegMemFillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<JpegMemorySource*>(info->src);
    source->marker[0] = 0xFF;
    source->marker[1] = JPEG_EOI;
    source->base.next_input_byte = source->marker;
    source->base.bytes_in_buffer = 2;
    return TRUE;
}

void jpegMemSkipInputData(j_decompress_ptr info, long n)
{
    if (n <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    const size_t skipped = size_t(n) < source->bytes_in_buffer ? size_t(n) : source->bytes_in_buffer;
    source->next_input_byte += skipped;
    source->bytes_in_buffer -= skipped;
}

struct JpegErrors {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void jpegOutputMessage(j_common_ptr) {}

// The decompressor, destroyed however the decoding ends.
struct JpegReader {
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegReader()
    {
        std::memset(&info, 0, sizeof info);
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = jpegErrorExit;
        errors.base.output_message = jpegOutputMessage;
    }
    ~JpegReader() { jpeg_destroy_decompress(&info); }
};

bool startDecompress(JpegReader& r, const uint8_t* data, size_t size)
{
    if (setjmp(r.errors.jump) != 0)
        return false;
    jpeg_CreateDecompress(&r.info, JPEG_LIB_VERSION, sizeof r.info);
    jpegMemorySource(&r.info, data, int(size));
    jpeg_read_header(&r.info, TRUE);
    if (r.info.image_width > JDIMENSION(dib::kMaxSide) || r.info.image_height > JDIMENSION(dib::kMaxSide))
        return false;
    // Grey pictures come out in colour like the others.
    r.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&r.info);
    return r.info.output_components == 3;
}

bool readScanlines(JpegReader& r, JSAMPROW* rows)
{
    if (setjmp(r.errors.jump) != 0)
        return false;
    while (r.info.output_scanline < r.info.output_height)
        jpeg_read_scanlines(&r.info, rows + r.info.output_scanline, r.info.output_height - r.info.output_scanline);
    jpeg_finish_decompress(&r.info);
    return true;
}

} // namespace

void jpegMemorySource(j_decompress_ptr info, const void* data, int size)
{
    if (info->src == nullptr) {
        auto* source = static_cast<JpegMemorySource*>(
            (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JpegMemorySource)));
        source->marker = static_cast<JOCTET*>(
            (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, 2 * sizeof(JOCTET)));
        info->src = &source->base;
    }
    jpeg_source_mgr* source = info->src;
    source->bytes_in_buffer = size_t(size);
    source->next_input_byte = static_cast<const JOCTET*>(data);
    source->init_source = jpegMemInitSource;
    source->fill_input_buffer = jpegMemFillInputBuffer;
    source->skip_input_data = jpegMemSkipInputData;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = jpegMemTermSource;
}

bool loadJpeg(FCVSurface24& surface, FCFile& file)
{
    // Memory the file's bytes cannot have sends it on to the other readers.
    const FileBytes bytes(file, file.bytesLeft(), kWhere, FileBytes::Shortage::leavesEmpty);
    if (!bytes.held())
        return false;
    JpegReader r;
    if (!startDecompress(r, bytes.data(), bytes.size()))
        return false;
    const int w = int(r.info.output_width), h = int(r.info.output_height);
    surface.create(w, h);
    const FCHeapBlock rows(FCHeap::malloc(sizeof(JSAMPROW) * size_t(h), 0));
    if (!surface.hasPicture() || rows.get() == nullptr)
        return false;
    // Scanline j is the surface's image row j; its 3-byte pixels sit at the row's start.
    auto* table = static_cast<JSAMPROW*>(rows.get());
    for (int j = 0; j < h; ++j)
        table[j] = surface.pixelAddress(0, j);
    GdiFlush();
    if (!readScanlines(r, table))
        return false;
    for (int j = 0; j < h; ++j) {
        uint8_t* row = table[j];
        for (int x = w - 1; x >= 0; --x) {
            const uint8_t red = row[3 * x], green = row[3 * x + 1], blue = row[3 * x + 2];
            row[4 * x] = blue;
            row[4 * x + 1] = green;
            row[4 * x + 2] = red;
            row[4 * x + 3] = 0;
        }
    }
    return true;
}
