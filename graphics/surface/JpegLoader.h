#pragma once
// JPEG pictures decoded by libjpeg straight into a 32-bit surface (blue, green, red, 0), through
// the pure reader over the file's bytes (graphics/image/JpegReader.h).

class FCFile;
class FCVSurface24;

// The file from its position to its end. A stream that ends early decodes to its end. False
// for a file libjpeg refuses, sides above 32768, or a shortage of memory; the file is then
// for the other readers.
bool loadJpeg(FCVSurface24& surface, FCFile& file);
