#pragma once
// MMX (and streaming-store) pixel loops of the 8-bit to 32-bit family. The dispatchers of
// Blend8*.cpp have already decided that these run; each loop ends with _mm_empty.

#include "graphics/kernels/Blend8.h"

namespace blend8::mmx {

void copyColorStreaming(const Source& source, const pixel::Rows& rows); // SSE2 stores
void blendLevel(const Source& source, const pixel::Rows& rows, int level, int key);
void addColor(const Source& source, const pixel::Rows& rows);
void addColorLevel(const Source& source, const pixel::Rows& rows, int level);
void blendIndexLevel17(const Source& source, const pixel::Rows& rows, int level, int key);
void blendAlpha17(const Source& source, const pixel::Rows& rows);
void blendAlpha256(const Source& source, const pixel::Rows& rows);
void blendAlpha17Level(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256Level(const Source& source, const pixel::Rows& rows, int opacity);
void blendAlpha17Mask(const Source& source, const pixel::Rows& rows);
void blendAlpha256Mask(const Source& source, const pixel::Rows& rows);
void blendAlpha17MaskLevel(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256MaskLevel(const Source& source, const pixel::Rows& rows, int opacity);

} // namespace blend8::mmx
