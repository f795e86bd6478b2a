/*
 * Passes each decompression straight to the compressor it owns and returns that result unchanged.
 */
#include "graphics/gdi/FCCompress.h"

FCCompress::FCCompress() = default;

FCCompress::~FCCompress() = default;

int FCCompress::decompress(void* destination, int capacity, const void* source, int length, int mode)
{
    return m_compressor.decompress(destination, capacity, source, length, mode);
}
