#pragma once
// The kind of the image file at an open file's position, for the 32-bit surface's loader:
// 0 unknown, 1 MCG, 3 GYU, 4 PNG, 5 JPEG, 242 an MPEG program stream (image::ImageType).

class FCFile;

// Looks at up to 8 bytes and puts the position back where it was; 0 for a closed file,
// which is not read.
int detectImageFileType(FCFile& file);
