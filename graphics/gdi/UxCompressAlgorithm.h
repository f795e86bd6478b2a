#pragma once
// The compressors of the GYU planes behind one interface; the mode chooses the coding:
//   0 ring LZSS (format A), 1 the same keeping destination bytes under decoded 0x00,
//   2 the same keeping them under 0xFE (decoding only; encoding as 0), 3 format B,
//   anything else nothing.
// Decoders take their destination's capacity and never write past it; damaged data ends the
// decoding with what was written.

class FCFile;

class UxCompressAlgorithm {
public:
    // Virtual slots in table order.
    virtual ~UxCompressAlgorithm();
    // Bytes written, or 0 when the capacity is too small or the mode is unknown.
    virtual int compress(void* destination, int capacity, const void* source, int length, int mode) = 0;
    // Bytes written to the file at its position.
    virtual int compressToFile(FCFile& file, const void* source, int length, int mode) = 0;
    // Bytes written (kept bytes of modes 1 and 2 count); 0 for an unknown mode.
    virtual int decompress(void* destination, int capacity, const void* source, int length, int mode) = 0;
    // `length` bytes from the file's position (the rest of the file when negative) decoded;
    // nothing when the bytes cannot be had.
    virtual int decompressFromFile(FCFile& file, void* destination, int capacity, int length, int mode) = 0;
};
