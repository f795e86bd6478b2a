// FCVSurface: the serial form, the 8-bit BMP writer and the row-scrambled BMP.
#include "graphics/surface/FCVSurface.h"

#include "core/files/FCFile.h"
#include "core/FCHeap.h"
#include "graphics/image/DibFormat.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/kernels/RowScramble.h"
#include "graphics/surface/SurfaceForms.h"


namespace {

// write puts this tag in front of the form and read looks for the same one, so changing it makes
// forms already saved unreadable.
constexpr const char* kTag = "FCVSurface";
// That is 14 bytes of file header, 40 of info header and 256 * 4 of colours.
constexpr uint32_t kBmpBitsOffset = dib::kFileHeaderBytes + dib::kInfoHeaderBytes + dib::kColorTableBytes;
static_assert(kBmpBitsOffset == 1078, "an 8-bit BMP's pixels follow its 256 colours");

} // namespace

void FCVSurface::write(FCFile& file)
{
    if (!file.isOpen() || m_bits == nullptr)
        return;
    // GDI may still hold batched drawing for the bitmap; it has to land before the rows are read
    // straight from memory.
    GdiFlush();
    // Rows are written at their full pitch, padding included, and the colour table goes out whole
    // whatever biClrUsed says.
    surfaceform::write(file, kTag, m_info->bmiHeader, 8, m_info->bmiColors, dib::kColorTableBytes, m_bits,
        size_t(pitch()) * height(), "FCVSurface - write");
}

void FCVSurface::read(FCFile& file)
{
    FCDib dib;
    // Without the tag nothing is loaded and the surface keeps its picture.
    if (surfaceform::read(file, kTag, 8, dib::kColorTableBytes, "FCVSurface - read", dib))
        loadDib(&dib, 0);
}

void FCVSurface::saveBmp(const char* name)
{
    FCFile file;
    surfaceform::openBmp(file, name);
    writeBmp(file);
    file.close();
}

void FCVSurface::writeBmp(FCFile& file)
{
    constexpr const char* where = "FCVSurface - writeBmp";
    if (!file.isOpen() || m_bits == nullptr)
        return;
    // Padding counts as part of the image: a pitch of 104 and a height of 50 give 5200 bytes here
    // and 5200 + 1078 = 6278 for the file.
    const uint32_t imageBytes = uint32_t(pitch()) * height();
    uint8_t fileHeader[dib::kFileHeaderBytes];
    dib::writeFileHeader(imageBytes + kBmpBitsOffset, kBmpBitsOffset, fileHeader);
    GdiFlush();
    file.writeAll(fileHeader, sizeof fileHeader, where);
    surfaceform::writeHeader(file, m_info->bmiHeader, 8, where);
    file.writeAll(m_info->bmiColors, dib::kColorTableBytes, where);
    file.writeAll(m_bits, imageBytes, where);
}

void FCVSurface::saveScrambled(const char* name, unsigned code)
{
    // Scrambling rewrites the rows in place, so it is done to a copy and not to the surface being
    // saved.
    FCVSurface copy(*this);
    copy.scramble(code);
    copy.saveBmp(name);
}

void FCVSurface::scramble(unsigned code)
{
    switch (scramble::methodFor(code)) {
    case scramble::Method::rotate:
        scrambleRowShift(code);
        break;
    case scramble::Method::permute:
        scrambleRowOrder(code);
        break;
    case scramble::Method::rotateThenPermute:
        // The order matters to whoever reads the file: undoing it means putting the rows back in
        // order first and rotating them back second. Both steps seed themselves from the same
        // code, so the second does not continue the first one's sequence.
        scrambleRowShift(code);
        scrambleRowOrder(code);
        break;
    case scramble::Method::none:
        break;
    }
}

void FCVSurface::scrambleRowShift(unsigned code)
{
    if (m_bits == nullptr)
        return;
    // A row buffer that cannot be had is the out-of-memory failure, not an unscrambled file.
    const FCHeapBlock row(width(), "FCVSurface - scrambleRowShift");
    GdiFlush();
    uint32_t state = scramble::seedFor(code);
    scramble::rotateRows(m_bits, pitch(), width(), height(), width(), state, static_cast<uint8_t*>(row.get()));
    // The state reached is kept, so a later call of random carries on from here.
    m_scrambleState = state;
}

void FCVSurface::scrambleRowOrder(unsigned code)
{
    if (m_bits == nullptr)
        return;
    const FCHeapBlock row(width(), "FCVSurface - scrambleRowOrder");
    // One int for each row, as working space for the permutation; the other buffer holds a single
    // row of pixels.
    const FCHeapBlock order(sizeof(int) * height(), "FCVSurface - scrambleRowOrder");
    GdiFlush();
    uint32_t state = scramble::seedFor(code);
    scramble::permuteRows(m_bits, pitch(), width(), height(), state, static_cast<uint8_t*>(row.get()),
        static_cast<int*>(order.get()));
    m_scrambleState = state;
}

unsigned FCVSurface::random(int n)
{
    // The generator advances the state through a reference. Storing it back makes the next call
    // return the next number of the sequence instead of the same one.
    uint32_t state = m_scrambleState;
    const unsigned value = scramble::random(state, n);
    m_scrambleState = state;
    return value;
}
