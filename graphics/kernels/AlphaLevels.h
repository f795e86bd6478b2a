#pragma once
// The two scales of alpha planes (17 levels 0..16, or bytes 0..255) and the conversions
// between them, and the soft-rimmed plane made from a colour key. Pure code.

#include <cstdint>

namespace alpha {

// Level L gives L * 16 for 0..15 and 255 for 16; anything else has no byte and gives 0.
uint8_t alphaLevelToByte(int level);

// Bytes 0..7 give 0, 8..31 give 1, 32..247 the byte / 16, 248..255 give 16.
uint8_t alphaByteToLevel(uint8_t value);

// Map `count` bytes in place.
void alphaLevelsToBytes(uint8_t* bytes, int count);
void alphaBytesToLevels(uint8_t* bytes, int count);

// A 17-level plane may hold bytes above 16 when it came from outside; they become 16.
void clampAlphaLevels(uint8_t* bytes, int count);

// Writes the soft rim of a keyed picture into a plane of the same size: key pixels keep the
// plane's bytes, the outermost ring of the picture gets 8 (4 at corners and spikes), the next
// ring 12 and the interior 16. `scratch` holds (width + 2) * (height + 2) bytes.
// Both pictures are bottom-up with their own pitch.
void buildSoftRim(uint8_t* plane, int planePitch, const uint8_t* picture, int picturePitch,
    int width, int height, uint8_t key, uint8_t* scratch);

} // namespace alpha
