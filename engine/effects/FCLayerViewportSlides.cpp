// FCLayerViewport: the new picture slid into a layer from a side or a corner, or split
// open from the centre line, from the effect work surface.

#include "engine/layers/FCLayerViewport.h"

#include "engine/effects/UxRevealEffect.h"

#include "core/threads/FCTickTimer.h"
#include "graphics/surface/FCVSurface.h"

namespace {

// slidePiece divides by the literal 8, which has to match this count.
constexpr int slideSteps = 8;
constexpr DWORD slideStepMs = 10;
constexpr int splitSteps = 5;
constexpr DWORD splitStepMs = 20;

struct Piece {
    FCRect rect;   // in content coordinates
    int sx, sy;    // in the work surface
};

// Step i (1..7) of slide code over the effect rectangle r from the source (sx0, sy0): the
// piece a wipe from the same side uncovers, showing the edge of the picture that comes in
// first.
Piece slidePiece(int code, int i, const FCRect& r, int sx0, int sy0)
{
    const int W = r.width(), H = r.height();
    const int f = W / 8 > 0 ? W / 8 : 1, g = H / 8 > 0 ? H / 8 : 1;
    const int side = code >= 30 && code < 37 ? code - 30 : 7;
    const bool fromLeft = side <= 2, fromTop = side == 0 || side >= 6;
    // A picture from the left leads with its right edge: for W = 80, step 3 reads from sx0 + 80 -
    // 30 = sx0 + 50.
    return {UxRevealEffect::sidePiece(r, side, i, f, g), fromLeft ? sx0 + W - i * f : sx0,
        fromTop ? sy0 + H - i * g : sy0};
}

} // namespace

// A keyed picture moves over the old one, which each step puts back first.
void FCLayerViewport::wipeLayer(int index, int code)
{
    if (!isLive())
        return;
    const int key = m_effectColorKey;
    const bool keyed = key != FCLayerSurface::keyNone;
    // Old pixels are saved just for a keyed picture; without a key each piece covers its
    // rectangle, so the layer content need not be 8-bit.
    FCLayerSurface* layer = effectLayer(index, keyed);
    if (layer == nullptr)
        return;
    const FCRect r = m_effectRect;
    FCVSurface saved;
    if (keyed)
        saveEffectRect(*layer, saved);
    for (int i = 1; i <= slideSteps; ++i) {
        FCTickTimer pace;
        if (keyed)
            restoreEffectRect(*layer, saved);
        if (i < slideSteps) {
            const Piece piece = slidePiece(code, i, r, m_effectSourceX, m_effectSourceY);
            putEffectPicture(*layer, piece.rect.left(), piece.rect.top(), piece.sx, piece.sy, piece.rect.width(),
                piece.rect.height(), key);
            redrawContentRect(*layer, piece.rect);
        } else {
            // The last step puts the whole rectangle and so covers what the division left over: W
            // = 83 makes steps of 10, which come to 70 after seven.
            putEffectPicture(*layer, r.left(), r.top(), m_effectSourceX, m_effectSourceY, r.width(), r.height(), key);
            redrawLayer(index, 1);
        }
        pace.wait(slideStepMs);
    }
}

void FCLayerViewport::splitLayer(int index, int code, int key)
{
    FCLayerSurface* layer = effectLayer(index, true);
    if (layer == nullptr)
        return;
    const FCVSurface& picture = *m_effectSurface;
    const FCRect r = m_effectRect;
    const int e = r.width() / 12, g = r.height() / 12;
    const int cx = r.left() + r.width() / 2, cy = r.top() + r.height() / 2;
    const bool columns = code == 27;
    FCVSurface saved;
    saveEffectRect(*layer, saved);
    // A rectangle under 12 pixels both ways has no step to show and goes straight to the finished
    // picture.
    if (e != 0 || g != 0) {
        // For a width of 120 split by columns, a runs 0, 10, 20, 30 and 40 on each side of the
        // centre line, and then the whole picture follows.
        for (int k = 0; k < splitSteps; ++k) {
            FCTickTimer pace;
            restoreEffectRect(*layer, saved);
            FCRect band;
            if (columns) {
                const int a = k * e;
                // The left piece starts with picture column 0 at cx - a and the right one ends
                // with the last column at cx + a, so the outer edges move away from the centre.
                putIntoLayer(*layer, picture, cx - a, r.top(), 0, 0, a, picture.height(), key);
                putIntoLayer(*layer, picture, cx, r.top(), picture.width() - a, 0, a, picture.height(), key);
                band = FCRect(cx - a, r.top(), cx + a, r.bottom());
            } else {
                const int a = k * g;
                putIntoLayer(*layer, picture, r.left(), cy - a, 0, 0, picture.width(), a, key);
                putIntoLayer(*layer, picture, r.left(), cy, 0, picture.height() - a, picture.width(), a, key);
                band = FCRect(r.left(), cy - a, r.right(), cy + a);
            }
            // The band grows with k, so it also covers what the step before changed.
            redrawContentRect(*layer, band);
            pace.wait(splitStepMs);
        }
    }
    // Takes the slid halves out again; a keyed picture would otherwise show them through its
    // holes.
    restoreEffectRect(*layer, saved);
    putEffectPicture(*layer, r.left(), r.top(), 0, 0, r.width(), r.height(), key);
    redrawLayer(index, 1);
}

void FCLayerViewport::splitLayerSteps(int index, int code, int key)
{
    FCLayerSurface* layer = effectLayer(index, true);
    if (layer == nullptr)
        return;
    const FCVSurface& picture = *m_effectSurface;
    const FCRect r = m_effectRect;
    const int e = r.width() / 12, g = r.height() / 12;
    const int cx = r.left() + r.width() / 2, cy = r.top() + r.height() / 2;
    const bool columns = code == 29;
    if (e != 0 || g != 0) {
        FCVSurface saved;
        saveEffectRect(*layer, saved);
        // The count runs down so that the old picture closes: for a width of 120, a = 60 leaves
        // both halves in place, and 50 to 20 draw them in towards the centre while the new picture
        // appears outside.
        for (int k = 6; k > 6 - splitSteps; --k) {
            FCTickTimer pace;
            restoreEffectRect(*layer, saved);
            putIntoLayer(*layer, picture, r.left(), r.top(), 0, 0, r.width(), r.height(), key);
            if (columns) {
                const int a = k * e;
                putIntoLayer(*layer, saved, cx - a, r.top(), 0, 0, a, r.height(), FCLayerSurface::keyNone);
                putIntoLayer(*layer, saved, cx, r.top(), r.width() - a, 0, a, r.height(), FCLayerSurface::keyNone);
            } else {
                const int a = k * g;
                putIntoLayer(*layer, saved, r.left(), cy - a, 0, 0, r.width(), a, FCLayerSurface::keyNone);
                putIntoLayer(*layer, saved, r.left(), cy, 0, r.height() - a, r.width(), a, FCLayerSurface::keyNone);
            }
            // The change is at the outer edges here, so the whole rectangle is redrawn.
            redrawContentRect(*layer, r);
            pace.wait(splitStepMs);
        }
        // Without steps the layer still holds the old picture and needs no restoring.
        restoreEffectRect(*layer, saved);
    }
    putEffectPicture(*layer, r.left(), r.top(), 0, 0, r.width(), r.height(), key);
    redrawLayer(index, 1);
}
