#pragma once
// The front through which GYU planes are decompressed: the ring compressor's modes.

#include "graphics/gdi/UxCompressLzssOrg.h"

class FCCompress {
public:
    FCCompress();
    virtual ~FCCompress();
    int decompress(void* destination, int capacity, const void* source, int length, int mode);

private:
    FCCompress(const FCCompress&) = delete;
    FCCompress& operator=(const FCCompress&) = delete;

    UxCompressLzssOrg m_compressor;
};
