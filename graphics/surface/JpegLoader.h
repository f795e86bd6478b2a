#pragma once
// JPEG pictures decoded by libjpeg straight into a 32-bit surface (blue, green, red, 0), from
// a memory source that reads the end of the data as an end-of-image marker.

#include <cstddef>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

class FCFile;
class FCVSurface24;

// The file from its position to its end. A stream that ends early decodes to its end. False
// for a file libjpeg refuses (its errors come back here), sides above 32768, or a shortage of
// memory; the file is then for the other readers.
bool loadJpeg(FCVSurface24& surface, FCFile& file);

// The memory source: made in the decompressor's permanent pool on first use.
void jpegMemorySource(j_decompress_ptr info, const void* data, int size);
