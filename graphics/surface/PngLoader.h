#pragma once
// PNG pictures decoded by libpng straight into a 32-bit surface: palette, grey and 16-bit
// pictures become blue, green, red and a fourth byte; an alpha channel goes to the surface's
// alpha plane, the transparency of a palette or grey picture stays in the fourth bytes.

class FCFile;
class FCVSurface24;

// The file from its position to its end. False, with the surface as it was, for a file that
// is not a PNG, a damaged one (libpng's errors come back here), sides above 32768, or a
// shortage of memory; the file is then for the other readers.
bool loadPng(FCVSurface24& surface, FCFile& file);
