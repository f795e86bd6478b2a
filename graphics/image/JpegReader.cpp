/*
 * Feeds libjpeg from memory and turns its fatal errors into false returns. A caller runs start,
 * sizes its rows from width and height, then calls readRows, which decodes every scanline before
 * widening any. Both phases share one jump buffer, and each sets it afresh before calling libjpeg.
 */
#include "graphics/image/JpegReader.h"

#include "graphics/image/DibFormat.h"

#include <cstring>

namespace {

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
    // A marker made here lets libjpeg finish a truncated stream instead of failing for lack of
    // input.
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
    // Clamped to what is left: skipping 100 with 30 bytes remaining moves 30, and the next read
    // then gets the end marker.
    const size_t skipped = size_t(n) < source->bytes_in_buffer ? size_t(n) : source->bytes_in_buffer;
    source->next_input_byte += skipped;
    source->bytes_in_buffer -= skipped;
}

void jpegOutputMessage(j_common_ptr) {}

} // namespace

void jpegMemorySource(j_decompress_ptr info, const void* data, int size)
{
    // The permanent pool keeps the record until the decompressor is destroyed, so later calls only
    // reset its fields.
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

JpegReader::JpegReader()
{
    // Zeroed before the error manager is attached, so that the destructor finds a null memory
    // manager and does nothing if start never created the decompressor.
    std::memset(&m_info, 0, sizeof m_info);
    m_info.err = jpeg_std_error(&m_errors.base);
    m_errors.base.error_exit = errorExit;
    m_errors.base.output_message = jpegOutputMessage;
}

JpegReader::~JpegReader()
{
    jpeg_destroy_decompress(&m_info);
}

void JpegReader::errorExit(j_common_ptr info)
{
    // The cast holds because base is the first member of Errors. libjpeg requires that error_exit
    // not return.
    longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
}

bool JpegReader::start(const uint8_t* data, size_t size)
{
    // The memory source counts its bytes in an int.
    return size <= 0x7FFFFFFF && startDecompress(data, size);
}

bool JpegReader::startDecompress(const uint8_t* data, size_t size)
{
    if (setjmp(m_errors.jump) != 0)
        return false;
    jpeg_CreateDecompress(&m_info, JPEG_LIB_VERSION, sizeof m_info);
    jpegMemorySource(&m_info, data, int(size));
    jpeg_read_header(&m_info, TRUE);
    // Checked before jpeg_start_decompress allocates its working buffers for these sides.
    if (m_info.image_width > JDIMENSION(dib::kMaxSide) || m_info.image_height > JDIMENSION(dib::kMaxSide))
        return false;
    // Grey pictures come out in colour like the others.
    m_info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&m_info);
    return m_info.output_components == 3;
}

bool JpegReader::readRows(uint8_t* const* rows)
{
    if (!readScanlines(rows))
        return false;
    for (JDIMENSION j = 0; j < height(); ++j)
        jpegWidenRow(rows[j], width());
    return true;
}

bool JpegReader::readScanlines(uint8_t* const* rows)
{
    // The jump point set in startDecompress died when that function returned, so this one must
    // replace it.
    if (setjmp(m_errors.jump) != 0)
        return false;
    // One call may deliver fewer rows than asked for, so each pass resumes at output_scanline.
    while (m_info.output_scanline < m_info.output_height)
        jpeg_read_scanlines(&m_info, const_cast<JSAMPARRAY>(rows) + m_info.output_scanline,
            m_info.output_height - m_info.output_scanline);
    jpeg_finish_decompress(&m_info);
    return true;
}

void jpegWidenRow(uint8_t* row, size_t width)
{
    // Backwards, because pixel 1 moves from bytes 3-5 to 4-7; going forwards, pixel 0's fourth
    // byte would overwrite pixel 1's red. The locals are read first since source and target
    // overlap.
    for (size_t x = width; x-- > 0;) {
        const uint8_t red = row[3 * x], green = row[3 * x + 1], blue = row[3 * x + 2];
        row[4 * x] = blue;
        row[4 * x + 1] = green;
        row[4 * x + 2] = red;
        row[4 * x + 3] = 0;
    }
}
