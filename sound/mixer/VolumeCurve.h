#pragma once
// The S-shaped curve that turns a volume 0 .. 256 into a gain 0 .. 256 (256 = unity): it
// passes through 0, 3, 11, 23, 39, 59, 81, 105, 130, 155, 179, 201, 220, 236, 247, 254,
// 256 at every 16th volume, stays 0 up to volume 3, reaches 256 at volume 245 and never
// rises by more than 2 from one volume to the next. No Windows header: pure code.

namespace volumecurve {

enum : int { lastVolume = 256 };

// The gain for a volume; volumes outside 0 .. 256 are taken as the nearest end.
int gainAt(int volume);

} // namespace volumecurve
