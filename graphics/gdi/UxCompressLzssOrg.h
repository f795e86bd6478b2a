#pragma once
// The ring LZSS compressor (modes 0 to 2) with format B embedded for mode 3.

#include "graphics/gdi/UxCompressAlgorithm.h"
#include "graphics/gdi/UxCompressLzss2.h"
#include "graphics/image/LzssRing.h"

class UxCompressLzssOrg : public UxCompressAlgorithm {
public:
    UxCompressLzssOrg();
    ~UxCompressLzssOrg() override;
    int compress(void* destination, int capacity, const void* source, int length, int mode) override;
    int compressToFile(FCFile& file, const void* source, int length, int mode) override;
    int decompress(void* destination, int capacity, const void* source, int length, int mode) override;
    int decompressFromFile(FCFile& file, void* destination, int capacity, int length, int mode) override;

    int decode(void* destination, int capacity, const void* source, int length);
    int decodeSkipZero(void* destination, int capacity, const void* source, int length);
    int decodeSkipFE(void* destination, int capacity, const void* source, int length);
    // Bytes written, or 0 for an empty input or when the output would fill the capacity.
    int encodeToMemory(void* destination, int capacity, const void* source, int length);
    int encodeToFile(FCFile& file, const void* source, int length);

private:
    UxCompressLzssOrg(const UxCompressLzssOrg&) = delete;
    UxCompressLzssOrg& operator=(const UxCompressLzssOrg&) = delete;

    lzss::RingEncoder m_encoder;   // the ring and its search tree; made by the first encode
    UxCompressLzss2 m_lzss2;       // mode 3
};
