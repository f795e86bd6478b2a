/*
 * Forwards drawing, filling, palette, alpha and file calls to the one surface the holder owns,
 * choosing the 8-bit or the 32-bit class by m_kind. The tag and the untyped pointer change
 * together: create and the assign overloads put a surface in, release takes it out, and surface8
 * and surface24 turn the pair back into a typed pointer that is null for the other depth. The
 * forwarding methods test these accessors and fall through when the holder is empty. The owner is
 * stored inside the surface, so create and the picture assigns set it again after a replacement.
 */
#include "graphics/surface/UxLayerSurface.h"

#include "core/values/FCRect.h"
#include "graphics/kernels/PixelRows.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <algorithm>

UxLayerSurface::UxLayerSurface() : m_surface(nullptr), m_kind(kindNone) {}

UxLayerSurface::~UxLayerSurface()
{
    release();
}

// The cast from void* is valid because create and assign store a pointer of exactly this class
// when they set kind8; a base-class pointer stored there would break it. surface24 depends on
// kind32 in the same way.
UxLayerVSurface8* UxLayerSurface::surface8() const
{
    return m_kind == kind8 ? static_cast<UxLayerVSurface8*>(m_surface) : nullptr;
}

UxLayerVSurface24* UxLayerSurface::surface24() const
{
    return m_kind == kind32 ? static_cast<UxLayerVSurface24*>(m_surface) : nullptr;
}

void UxLayerSurface::release()
{
    // At most one of the two deletes gets a non-null pointer, and deleting null does nothing. The
    // typed accessors are needed because a void* carries no destructor. Both read m_kind, so the
    // tag is cleared only afterwards.
    delete surface8();
    delete surface24();
    m_surface = nullptr;
    m_kind = kindNone;
}

void UxLayerSurface::create(int kind, int width, int height, FCLayerSurface* owner)
{
    if (kind == kind8) {
        if (UxLayerVSurface8* held = surface8())
            held->create(width, height, 0);
        else {
            // The old surface goes before the new one is allocated, so the two need not fit in
            // memory together. If the allocation throws, release has already left the holder empty
            // and consistent.
            release();
            m_surface = new UxLayerVSurface8(width, height, 0);
            m_kind = kind8;
        }
    } else if (kind == kind32) {
        if (UxLayerVSurface24* held = surface24())
            held->create(width, height);
        else {
            release();
            m_surface = new UxLayerVSurface24(width, height);
            m_kind = kind32;
        }
    } else {
        // An unknown kind, kindNone included, leaves the held surface and its owner as they were;
        // release is the way to empty the holder.
        return;
    }
    // The surface constructors start with a null owner, so a new surface reports to no layer until
    // this call. On a recreated surface a null argument also removes the former owner.
    setOwner(owner);
}

void UxLayerSurface::assign(const FCVSurface& picture)
{
    // Read before release, because the owner lives in the surface that release deletes. An empty
    // holder gives null here, so its first picture starts without an owner.
    FCLayerSurface* const noted = owner();
    if (UxLayerVSurface8* held = surface8())
        held->FCVSurface::assign(picture);
    else {
        // The copy is made before the release: the picture may belong to the held surface, and if
        // the copy throws, the holder still has what it had.
        UxLayerVSurface8* copy = new UxLayerVSurface8(picture);
        release();
        m_surface = copy;
        m_kind = kind8;
    }
    setOwner(noted);
}

void UxLayerSurface::assign(const FCVSurface24& picture)
{
    FCLayerSurface* const noted = owner();
    // A held 32-bit surface is overwritten in place, so pointers obtained from surface24 stay
    // valid; a surface of the other depth is deleted and they do not.
    if (UxLayerVSurface24* held = surface24())
        held->FCVSurface24::assign(picture);
    else {
        UxLayerVSurface24* copy = new UxLayerVSurface24(picture);
        release();
        m_surface = copy;
        m_kind = kind32;
    }
    setOwner(noted);
}

// Different kinds go through the picture overloads. An empty holder has no owner to keep, so
// filling it from an owned 8-bit surface gives a copy whose owner is null; setOwner must follow if
// its changes are to reach a layer. An empty source empties this holder too.
void UxLayerSurface::assign(const UxLayerSurface& other)
{
    if (other.m_kind == kind8) {
        if (UxLayerVSurface8* held = surface8())
            held->assign(*other.surface8());
        else
            assign(static_cast<const FCVSurface&>(*other.surface8()));
    } else if (other.m_kind == kind32) {
        if (UxLayerVSurface24* held = surface24())
            held->assign(*other.surface24());
        else
            assign(static_cast<const FCVSurface24&>(*other.surface24()));
    } else {
        release();
    }
}

// An empty holder forgets the owner at once, having no surface to store it in, so this has to come
// after create or assign.
void UxLayerSurface::setOwner(FCLayerSurface* owner)
{
    if (UxLayerVSurface8* held = surface8())
        held->setOwner(owner);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->setOwner(owner);
}

FCLayerSurface* UxLayerSurface::owner() const
{
    if (UxLayerVSurface8* held = surface8())
        return held->owner();
    if (UxLayerVSurface24* held24 = surface24())
        return held24->owner();
    return nullptr;
}

FCDeviceContext* UxLayerSurface::getDC()
{
    if (UxLayerVSurface8* held = surface8())
        return held->getDC();
    if (UxLayerVSurface24* held24 = surface24())
        return held24->getDC();
    return nullptr;
}

// The surface is looked up anew, so it must still be the one that getDC used. A change of depth
// between the two calls would send the release to another object.
void UxLayerSurface::releaseDC()
{
    if (UxLayerVSurface8* held = surface8())
        held->releaseDC();
    else if (UxLayerVSurface24* held24 = surface24())
        held24->releaseDC();
}

int UxLayerSurface::width() const
{
    if (UxLayerVSurface8* held = surface8())
        return held->width();
    if (UxLayerVSurface24* held24 = surface24())
        return held24->width();
    return 0;
}

int UxLayerSurface::height() const
{
    if (UxLayerVSurface8* held = surface8())
        return held->height();
    if (UxLayerVSurface24* held24 = surface24())
        return held24->height();
    return 0;
}

// An empty holder answers 0, which is also palette index 0 or black; a caller that must tell them
// apart checks kind first.
DWORD UxLayerSurface::getPixel(int x, int y) const
{
    if (UxLayerVSurface8* held = surface8())
        return held->getPixel(x, y);
    if (UxLayerVSurface24* held24 = surface24()) {
        const BYTE* p = held24->pixelAddress(x, y);
        // The bytes lie in memory as blue, green, red and are turned round for the COLORREF: the
        // pixel 0x00FF8000 is stored as 00 80 FF and comes back as 0x000080FF.
        return RGB(p[2], p[1], p[0]);
    }
    return 0;
}

// The key and alpha256 matter only to an 8-bit surface; a 32-bit one takes just the fill value.
void UxLayerSurface::createAlpha(int key, bool alpha256, unsigned fill)
{
    if (UxLayerVSurface8* held = surface8())
        held->createAlpha(key, alpha256, fill);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->createAlpha(fill);
}

bool UxLayerSurface::hasAlpha() const
{
    if (UxLayerVSurface8* held = surface8())
        return held->alphaSurface() != nullptr;
    if (UxLayerVSurface24* held24 = surface24())
        return held24->hasAlpha();
    return false;
}

bool UxLayerSurface::hasAlpha256() const
{
    if (UxLayerVSurface8* held = surface8())
        return held->hasAlpha256();
    // For 32 bits any alpha counts as 256-level alpha. The kind is tested first because surface24
    // is null on an empty holder.
    return m_kind == kind32 && surface24()->hasAlpha();
}

FCVSurface* UxLayerSurface::alphaSurface() const
{
    if (UxLayerVSurface8* held = surface8())
        return held->alphaSurface();
    if (UxLayerVSurface24* held24 = surface24())
        return held24->alphaSurface();
    return nullptr;
}

bool UxLayerSurface::isOpaque() const
{
    // An 8-bit surface is opaque only when all three hold: its pixels are in index mode, it has no
    // alpha surface and the additive flag is clear.
    if (UxLayerVSurface8* held = surface8())
        return held->pixelMode() == FCVSurface::modeIndex && held->alphaSurface() == nullptr
            && (held->flags() & FCVSurface::flagAdditive) == 0;
    if (UxLayerVSurface24* held24 = surface24())
        return !held24->hasAlpha();
    return false;
}

void UxLayerSurface::fill(DWORD colour, const FCRect* rect, const FCVSurface* mask)
{
    if (mask == nullptr) {
        // Without a mask the surface's own fill deals with the rectangle, null included. The
        // 32-bit fill is handed a COLORREF, so red and blue change places: 0x00FF8000 becomes
        // 0x000080FF.
        if (UxLayerVSurface8* held = surface8())
            held->fill(colour, rect);
        else if (UxLayerVSurface24* held24 = surface24())
            held24->fill(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF), rect);
        return;
    }
    if (m_kind == kindNone || !mask->hasPicture())
        return;
    // The mask's (0, 0) lies at the area's top-left; only pixels inside the surface and
    // inside the mask are set.
    FCRect area = rect != nullptr ? *rect : FCRect(0, 0, mask->width(), mask->height());
    // Taken before the clipping, which moves the area's edges while the mask stays laid at the
    // original corner. With left at -3, clipping to the surface makes it 0, and the first mask
    // column read is 0 - (-3) = 3.
    const int originX = area.left(), originY = area.top();
    // A null rectangle has given an area of the mask's size at (0, 0), not the whole surface.
    // After both cuts each x and y lies inside surface and mask, so the loops need no bounds
    // tests.
    if (!area.intersect(0, 0, width(), height()) || !area.intersect(originX, originY, mask->width(), mask->height()))
        return;
    UxLayerVSurface8* held = surface8();
    UxLayerVSurface24* held24 = surface24();
    // GDI may batch drawing calls. Flushing finishes the earlier ones before the pixels are
    // written directly; otherwise they could land on top of this fill.
    GdiFlush();
    for (int y = area.top(); y < area.bottom(); ++y) {
        // The row pointer already stands at the area's first column, so the index below starts
        // from 0. The mask is read as one byte per pixel.
        const BYTE* maskRow = mask->pixelAddress(area.left() - originX, y - originY);
        for (int x = area.left(); x < area.right(); ++x) {
            if (maskRow[x - area.left()] == 0)
                continue;
            // The 8-bit store keeps the low byte, so 0x105 sets index 5. The 32-bit store clears
            // the colour's top byte.
            if (held != nullptr)
                *held->pixelAddress(x, y) = static_cast<BYTE>(colour);
            else
                pixel::store32(held24->pixelAddress(x, y), colour & 0x00FFFFFF);
        }
    }
}

void UxLayerSurface::stretchBlt(FCVSurface24* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (UxLayerVSurface8* held = surface8())
        held->stretchBlt(target, dx, dy, dw, dh, sx, sy, sw, sh, flags);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->stretchBlt(target, dx, dy, dw, dh, sx, sy, sw, sh, flags);
}

void UxLayerSurface::stretchBlt(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (UxLayerVSurface8* held = surface8())
        held->stretchBlt(target, dx, dy, dw, dh, sx, sy, sw, sh, flags);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->stretchBlt(target, dx, dy, dw, dh, sx, sy, sw, sh, flags);
}

void UxLayerSurface::stretchBlt(UxLayerSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (target == nullptr)
        return;
    // The depth is resolved in two steps: the target's kind picks the overload here, and that
    // overload picks the source by this holder's kind. If either side is empty, nothing is drawn.
    if (target->m_kind == kind8)
        stretchBlt(static_cast<FCVSurface*>(target->surface8()), dx, dy, dw, dh, sx, sy, sw, sh, flags);
    else if (target->m_kind == kind32)
        stretchBlt(static_cast<FCVSurface24*>(target->surface24()), dx, dy, dw, dh, sx, sy, sw, sh, flags);
}

void UxLayerSurface::blt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int key)
{
    // The key reaches only an 8-bit source; a 32-bit picture is copied without one. bltLevel
    // treats its key alike, while the two mask variants pass it on for both depths.
    if (UxLayerVSurface8* held = surface8())
        held->blt(target, dx, dy, sx, sy, width, height, key);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->blt(target, dx, dy, sx, sy, width, height);
}

void UxLayerSurface::bltLevel(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level, int key)
{
    if (UxLayerVSurface8* held = surface8())
        held->bltLevelKeyed(target, dx, dy, sx, sy, width, height, level, key);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->bltLevel(target, dx, dy, sx, sy, width, height, level);
}

void UxLayerSurface::bltMaskLevel(FCVSurface24* target, const FCVSurface* mask, int dx, int dy, int sx, int sy, int width,
    int height, int level, int key)
{
    if (UxLayerVSurface8* held = surface8())
        held->bltMaskLevel(target, mask, dx, dy, sx, sy, width, height, level, key);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->bltMaskLevel(target, mask, dx, dy, sx, sy, width, height, level, key);
}

void UxLayerSurface::bltMaskProtectLevel(FCVSurface24* target, const FCVSurface* protect, const FCVSurface* mask, int dx,
    int dy, int sx, int sy, int width, int height, int level, int key)
{
    if (UxLayerVSurface8* held = surface8())
        held->bltMaskProtectLevel(target, protect, mask, dx, dy, sx, sy, width, height, level, key);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->bltMaskProtectLevel(target, protect, mask, dx, dy, sx, sy, width, height, level, key);
}

bool UxLayerSurface::setPaletteFrom(const FCVSurface* source, int start, int count)
{
    UxLayerVSurface8* held = surface8();
    // The source's info is tested before its colour table is asked for. False means that nothing
    // was changed; start and count are passed on as they are.
    if (held == nullptr || source == nullptr || source->info() == nullptr)
        return false;
    held->setPaletteEntries(source->colorTable(), start, count);
    return true;
}

bool UxLayerSurface::setPaletteEntries(const RGBQUAD* table, int start, int count)
{
    UxLayerVSurface8* held = surface8();
    if (held == nullptr)
        return false;
    held->setPaletteEntries(table, start, count);
    return true;
}

void UxLayerSurface::write(FCFile& file)
{
    // The holder adds no kind of its own to the file, and read goes by the surface held at that
    // moment. The caller must therefore create the right kind before reading.
    if (UxLayerVSurface8* held = surface8())
        held->write(file);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->write(file);
}

void UxLayerSurface::read(FCFile& file)
{
    if (UxLayerVSurface8* held = surface8())
        held->read(file);
    else if (UxLayerVSurface24* held24 = surface24())
        held24->read(file);
}

void UxLayerSurface::scaleTo(UxLayerSurface* target, const FCRect* targetRect, const FCRect* sourceRect, int flags)
{
    if (target == nullptr || targetRect == nullptr || sourceRect == nullptr)
        return;
    const FCRect& t = *targetRect;
    const FCRect& s = *sourceRect;
    // An 8-bit source uses stretchBlt for either target depth, and the flags are passed through.
    if (m_kind == kind8) {
        stretchBlt(target, t.left(), t.top(), t.width(), t.height(), s.left(), s.top(), s.width(), s.height(), flags);
        return;
    }
    if (m_kind != kind32)
        return;
    if (target->m_kind == kind8) {
        stretchBlt(static_cast<FCVSurface*>(target->surface8()), t.left(), t.top(), t.width(), t.height(), s.left(),
            s.top(), s.width(), s.height(), flags);
    } else if (target->m_kind == kind32) {
        // Between two 32-bit surfaces colour and alpha are scaled separately, each only when its
        // flag is set. With neither flag the target stays unchanged.
        if ((flags & stretchColor) != 0)
            surface24()->scaleLanczosTo(target->surface24(), t, s);
        if ((flags & stretchAlpha) != 0)
            surface24()->scaleAlphaTo(target->surface24(), t, s);
    }
}
