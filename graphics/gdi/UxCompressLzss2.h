#pragma once
// Format B of the GYU colour planes (see graphics/image/Lzss2.h) for the ring compressor,
// which hands its mode 3 here.

#include "graphics/image/Lzss2.h"

class FCFile;

class UxCompressLzss2 {
public:
    UxCompressLzss2();
    virtual ~UxCompressLzss2();

    int decode(void* destination, int capacity, const void* source, int length);
    // Bytes written, or 0 when the result would be 4 bytes or less or the capacity runs out.
    int compress(const void* source, int length, void* destination, int capacity);
    int compressToFile(FCFile& file, const void* source, int length);

private:
    UxCompressLzss2(const UxCompressLzss2&) = delete;
    UxCompressLzss2& operator=(const UxCompressLzss2&) = delete;

    lzss2::Encoder m_encoder;   // hash chains and run lengths; made by the first compress
};
