#pragma once
// The vector twins of the 8-bit to 32-bit family: the MMX paths, run in MMX registers or, on
// processors with SSE2, in SSE2 registers with the same bytes, and the copies that SSE2 makes
// faster. The dispatchers of Blend8*.cpp have already decided that these run.

#include "graphics/kernels/Blend8.h"

namespace blend8 {

// One table per register set (Blend8Mmx.cpp, Blend8Sse2.cpp), every entry with the rules of
// the kernel's MMX path; blendIndexAlpha256, whose rule is one on every processor, with the
// plain loop's bytes.
struct VectorKernels {
    void (*blendLevel)(const Source&, const pixel::Rows&, int level, int key);
    void (*addColor)(const Source&, const pixel::Rows&);
    void (*addColorLevel)(const Source&, const pixel::Rows&, int level);
    void (*blendIndexLevel17)(const Source&, const pixel::Rows&, int level, int key);
    void (*blendIndexAlpha256)(const Source&, const pixel::Rows&, int level);   // the plain rule's bytes
    void (*blendAlpha17)(const Source&, const pixel::Rows&);
    void (*blendAlpha256)(const Source&, const pixel::Rows&);
    void (*blendAlpha17Level)(const Source&, const pixel::Rows&, int level);
    void (*blendAlpha256Level)(const Source&, const pixel::Rows&, int opacity);
    void (*blendAlpha17Mask)(const Source&, const pixel::Rows&);
    void (*blendAlpha256Mask)(const Source&, const pixel::Rows&);
    void (*blendAlpha17MaskLevel)(const Source&, const pixel::Rows&, int level);
    void (*blendAlpha256MaskLevel)(const Source&, const pixel::Rows&, int opacity);
};

extern const VectorKernels kMmxKernels;
extern const VectorKernels kSse2Kernels;

// The twin for a source whose feature word has MMX.
inline const VectorKernels& vectorKernels(const Source& source)
{
    return source.path() == pixel::Path::sse2 ? kSse2Kernels : kMmxKernels;
}

namespace sse2 {
// Kernels whose rule is one on every processor, in SSE2 registers with the bytes of the plain
// loops. The opaque copy writes with non-temporal stores when `streaming`.
void copyColor(const Source& source, const pixel::Rows& rows, bool streaming);
void copyColorKeyed(const Source& source, const pixel::Rows& rows, int key);
void maskBlend(const Source& source, const pixel::Rows& rows, int level, int key);
void addColorMaskLevel(const Source& source, const pixel::Rows& rows, int level);   // level 16: addColorMask
void blendAlpha17ProtectLevel(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256ProtectLevel(const Source& source, const pixel::Rows& rows, int opacity);
void blendAlpha17MaskProtectLevel(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256MaskProtectLevel(const Source& source, const pixel::Rows& rows, int opacity);
} // namespace sse2

} // namespace blend8
