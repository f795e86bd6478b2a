#include "graphics/surface/FCClipboardData.h"

#include "graphics/surface/FCVSurface24.h"

FCClipboardData::FCClipboardData(HWND owner)
    : m_clipboard(owner)
{
}

FCClipboardData::~FCClipboardData() = default;

void FCClipboardData::setSurface(const FCVSurface24& surface, bool emptyFirst)
{
    // What the surface's writer needs (the 40-byte header and the 24-bit rows), and 32 bytes
    // more that stay zero.
    const SIZE_T blockBytes = static_cast<SIZE_T>(surface.toPackedDib(nullptr, 0)) + 32;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, blockBytes);
    if (block == nullptr)
        return;
    void* bytes = GlobalLock(block);
    const bool written = bytes != nullptr && surface.toPackedDib(bytes, static_cast<int>(blockBytes)) == 0;
    GlobalUnlock(block);
    if (!written || !m_clipboard.open()) {
        GlobalFree(block);
        return;
    }
    if (emptyFirst)
        m_clipboard.empty();
    // The clipboard owns the block once it takes it.
    if (SetClipboardData(CF_DIB, block) == nullptr)
        GlobalFree(block);
    m_clipboard.close();
}
