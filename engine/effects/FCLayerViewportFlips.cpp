// FCLayerViewport: flips. A picture is squashed about its middle row or column to
// sin(angle) of its size, step by step, so that the old picture flattens and the new one
// opens out, or the new one turns over the old.

#include "engine/layers/FCLayerViewport.h"

#include "engine/effects/SineTable.h"

#include "core/threads/FCTickTimer.h"
#include "graphics/surface/FCVSurface.h"

#include <cstdint>

namespace {

void lay(FCVSurface& dst, const UxFlipBackground& background)
{
    if (background.picture != nullptr)
        background.picture->blt(&dst, 0, 0, 0, 0, background.picture->width(), background.picture->height(),
            FCVSurface::keyNone);
    else
        dst.fill(static_cast<unsigned>(background.index) & 0xFF, nullptr);
}

// Where line n of size lines lands when squashed by the sine s about the middle line.
int squashed(int n, int size, int s)
{
    const int middle = size / 2;
    return middle + static_cast<int>(static_cast<int64_t>(n - middle) * s / 65536);
}

bool rowsFlip(int code)
{
    return code == 60 || code == 62;
}

} // namespace

void FCLayerViewport::scaleRowsBySine(FCVSurface& dst, const FCVSurface& src, int angle,
    const UxFlipBackground& background, int key)
{
    lay(dst, background);
    const int height = src.height(), s = effectSine(angle);
    // Of the rows that land on one line the first is drawn: with 100 rows and s = 32768, rows 49,
    // 50 and 51 give y = 50 and 49 is taken. With s = -65536 row 0 lands at 100, outside dst,
    // hence the range check.
    for (int r = 0, last = -1; r < height; ++r) {
        const int y = squashed(r, height, s);
        if (y != last && y >= 0 && y < height) {
            src.blt(&dst, 0, y, 0, r, src.width(), 1, key);
            last = y;
        }
    }
}

void FCLayerViewport::scaleColumnsBySine(FCVSurface& dst, const FCVSurface& src, int angle,
    const UxFlipBackground& background, int key)
{
    lay(dst, background);
    const int width = src.width(), s = effectSine(angle);
    // The same walk over columns, each copied as a strip one pixel wide.
    for (int column = 0, last = -1; column < width; ++column) {
        const int x = squashed(column, width, s);
        if (x != last && x >= 0 && x < width) {
            src.blt(&dst, x, 0, column, 0, 1, src.height(), key);
            last = x;
        }
    }
}

void FCLayerViewport::flipLayer(int index, int code, const FCVSurface& src, int step, int from, int to, int key,
    const UxFlipBackground& background, int ms)
{
    if (from < 0 || to < 0 || step <= 0 || !isRegistered(index) || !src.hasPicture())
        return;
    FCLayerSurface& layer = m_layers[index];
    const FCRect r = m_effectRect;
    FCVSurface squash(src.width(), src.height(), FCVSurface::noFill);
    squash.setPalette(&src);
    // Settled once for the whole picture, so that each one-line copy skips the same index.
    if (key == FCVSurface::keyTopLeft)
        key = src.getPixel(0, 0);
    const int direction = from < to ? step : -step;
    // The angle to is left out: 0 to 90 by 10 draws 0 to 80, and flipLayerEffect puts the finished
    // picture afterwards.
    for (int angle = from; from < to ? angle < to : angle > to; angle += direction) {
        FCTickTimer pace;
        if (rowsFlip(code))
            scaleRowsBySine(squash, src, angle, background, key);
        else
            scaleColumnsBySine(squash, src, angle, background, key);
        putIntoLayer(layer, squash, r.left(), r.top(), 0, 0, r.width(), r.height(), FCVSurface::keyNone);
        redrawLayer(index, 1);
        pace.wait(static_cast<DWORD>(ms > 0 ? ms : 0));
    }
}

void FCLayerViewport::flipLayerEffect(int index, int code, int key, int step, int turns, int ms)
{
    if (step < 1)
        return;
    FCLayerSurface* found = effectLayer(index, true);
    if (found == nullptr)
        return;
    FCLayerSurface& layer = *found;
    const FCVSurface& picture = *m_effectSurface;
    const FCRect r = m_effectRect;
    const bool halfTurn = code == 60 || code == 61;
    FCVSurface saved;
    saveEffectRect(layer, saved);
    if (key == FCVSurface::keyNone) {
        // The old picture flattens (turning over for 62 and 63), the new one opens out, both
        // over the layer's key colour.
        int fill;
        {
            FCCriticalSectionLock lock(m_compositorLock);
            fill = layer.colorKey(false);
        }
        const UxFlipBackground background = {nullptr, fill < 0 ? 0 : fill};
        // From 450 by 10 the old picture flattens at 360, stands mirrored in full at 270 and is
        // almost flat again at 190, after 27 steps; the half turn takes 9, from 90 to 10.
        flipLayer(index, code, saved, step, halfTurn ? 90 : 450, halfTurn ? 0 : 180, key, background, ms);
        {
            FCCriticalSectionLock lock(m_compositorLock);
            // The palette changes between the two flips, while the picture is at its flattest: the
            // old frames keep the old colours and the new ones get theirs.
            layer.setSurfacePalette(picture, 0, 256);
        }
        flipLayer(index, code, picture, step, 0, 90, key, background, ms);
        putEffectPicture(layer, r.left(), r.top(), m_effectSourceX, m_effectSourceY, r.width(), r.height(), key);
    } else {
        // The keyed new picture turns over the old one, which stays in place.
        const UxFlipBackground background = {&saved, 0};
        if (turns == 0 && !halfTurn) {
            // By steps of 10 the sine is negative from 350 to 190, so the picture opens mirrored,
            // closes at 180 and opens upright up to 100.
            flipLayer(index, code, picture, step, 360, 90, key, background, ms);
        } else {
            // Whole turns first, then the quarter that opens the picture; with turns at 0 a
            // half-turn code runs the quarter alone.
            for (int turn = 0; turn < turns; ++turn)
                flipLayer(index, code, picture, step, 0, 360, key, background, ms);
            flipLayer(index, code, picture, step, 0, 90, key, background, ms);
        }
        // The last step left a squashed picture in the layer. Merging into saved first brings the
        // old pixels back where the key leaves holes, in one write.
        picture.blt(&saved, 0, 0, m_effectSourceX, m_effectSourceY, r.width(), r.height(), key);
        FCCriticalSectionLock lock(m_compositorLock);
        layer.putSurface(saved, r.left(), r.top(), 0, 0, r.width(), r.height(), FCLayerSurface::keyNone);
    }
    redrawLayer(index, 1);
}
