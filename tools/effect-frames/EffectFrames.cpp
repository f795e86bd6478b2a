// The frames of the effects; see EffectFrames.h.

#include "tools/effect-frames/EffectFrames.h"

#include "demo/common/SampleArt.h"

#include "engine/layers/FCLayerViewport.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace effectframes {

namespace {

// A layer viewport that keeps what the window was asked to show, paint by paint: the slot 4
// redraws of pieces and the invalidations that composing and the effects' last paints make,
// each with the view's pixels that it shows.
class PaintRecorder : public FCLayerViewport {
public:
    struct Paint {
        FCRect rect;
        std::vector<uint32_t> pixels;   // rows of the view's pixels
    };

    explicit PaintRecorder(HWND parent) : FCLayerViewport(parent, "effect frames", 0, 0, frameWidth, frameHeight) {}

    void redraw(const RECT* rect, BOOL erase) override
    {
        // Taken before the base class runs, and with the depth raised meanwhile, so that an
        // invalidate the base redraw makes in turn isn't counted as a second paint.
        record(rect);
        ++m_inRedraw;
        FCLayerViewport::redraw(rect, erase);
        --m_inRedraw;
    }
    void invalidate(const RECT* rect, BOOL erase) override
    {
        if (m_inRedraw == 0)
            record(rect);
        FCLayerViewport::invalidate(rect, erase);
    }

    bool m_recording = false;
    std::vector<Paint> m_paints;

private:
    // A null rectangle stands for the whole view, and one wholly outside it leaves no paint. The
    // pixels are copied at once because later steps of the effect may change the same surface.
    void record(const RECT* rect)
    {
        if (!m_recording)
            return;
        FCRect painted(0, 0, frameWidth, frameHeight);
        if (rect != nullptr && !painted.intersect(FCRect(*rect)))
            return;
        Paint paint{painted, {}};
        for (int y = painted.top(); y < painted.bottom(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(m_surface.pixelAddress(painted.left(), y));
            paint.pixels.insert(paint.pixels.end(), row, row + painted.width());
        }
        m_paints.push_back(std::move(paint));
    }

    int m_inRedraw = 0;
};

// The place's colours in a table of both times: entry material x 16 + k holds shade 2k + 1
// by day for k below 8, shade 2 (k - 8) + 1 by night above.
void setBothTimes(FCVSurface& picture)
{
    RGBQUAD table[256];
    // With 16 shades, entry 41 is material 2 and k 9, so it holds the night colour of shade 2 * (9
    // - 8) + 1 = 3.
    for (int i = 0; i < 256; ++i) {
        const int material = i / sampleart::shades, k = i % sampleart::shades;
        const bool night = k >= sampleart::shades / 2;
        const int shade = 2 * (k % (sampleart::shades / 2)) + 1;
        const sampleart::Rgb c = sampleart::placeColour(night ? sampleart::Time::night : sampleart::Time::day,
            material * sampleart::shades + shade);
        table[i] = RGBQUAD{c.blue, c.green, c.red, 0};
    }
    picture.setPaletteEntries(table, 0, 256);
}

void copyPicture(FCLayerSurface& layer, const FCVSurface& picture)
{
    // The content goes in first, since the layer's palette is filled from it.
    layer.m_content.assign(picture);
    layer.m_palette.fillFrom(layer.m_content);
}

void registerPicture(FCLayerViewport& view, int index)
{
    view.registerLayer(index, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight,
        0, 0, FCLayerSurface::keyNone, FCLayerSurface::levelOpaque, -1, 0);
}

} // namespace

const std::vector<EffectCode>& effectCodes()
{
    static const std::vector<EffectCode> codes = [] {
        const std::vector<int> halfWay = {50}, order = {25, 50, 75}, turnOver = {25, 50, 83};
        std::vector<EffectCode> all;
        all.push_back({9, Family::fade, false, halfWay});
        for (int code = 10; code <= 23; ++code)
            all.push_back({code, Family::reveal, false, halfWay});
        for (int code = 26; code <= 37; ++code)
            all.push_back({code, Family::layer, false, halfWay});
        for (int code = 38; code <= 52; ++code)
            all.push_back({code, Family::reveal, code <= 49, code >= 50 ? order : halfWay});
        // The turning flips bring the new picture only in their last sixth.
        for (int code = 60; code <= 63; ++code)
            all.push_back({code, Family::layer, false, code <= 61 ? order : turnOver});
        all.push_back({255, Family::reveal, false, halfWay});
        return all;
    }();
    return codes;
}

// Code 9 half-way gives code-09.png, code 50 at 25 % gives code-50-25.png, and three digits stay
// whole, as in code-255.png.
std::string frameName(int code, int percent)
{
    char name[32];
    if (percent == 50)
        std::snprintf(name, sizeof name, "code-%02d.png", code);
    else
        std::snprintf(name, sizeof name, "code-%02d-%02d.png", code, percent);
    return name;
}

// Halves the 16 shades of a place index to 8 and adds 8 by night: index 37 (material 2, shade 5)
// becomes entry 34 by day and 42 by night. Both pictures carry the same table, so they differ in
// their pixel values alone.
FCVSurface placePicture(bool night)
{
    FCVSurface picture(frameWidth, frameHeight, 0);
    setBothTimes(picture);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const int index = sampleart::placeIndex(x, y, frameWidth, frameHeight);
            const int k = index % sampleart::shades / 2 + (night ? sampleart::shades / 2 : 0);
            *picture.pixelAddress(x, y) = static_cast<BYTE>(index / sampleart::shades * sampleart::shades + k);
        }
    }
    return picture;
}

// Sets up a view on the day picture, records the paints of one run of the effect, then replays
// them onto a copy of the starting screen and takes a frame at each moment.
std::vector<FCVSurface24> framesOf(HWND parent, const EffectCode& effect)
{
    const FCVSurface day = placePicture(false), night = placePicture(true);
    auto view = std::make_unique<PaintRecorder>(parent);
    view->create(SW_SHOWNOACTIVATE);
    registerPicture(*view, 0);
    copyPicture(view->m_layers[0], day);
    view->showLayer(0, 255, -1);
    const int layer = 1;
    registerPicture(*view, layer);
    // A layer effect rewrites a layer already on show, so layer 1 starts as day and night waits in
    // the work surface. The other families get night in layer 1, which is not shown until the
    // effect's own call.
    if (effect.family == Family::layer) {
        copyPicture(view->m_layers[layer], day);
        view->showLayer(layer, 255, -1);
        auto* work = new FCVSurface(night);
        delete view->m_effectSurface;
        view->m_effectSurface = work;
        view->m_effectRect = FCRect(0, 0, frameWidth, frameHeight);
        view->m_effectSourceX = view->m_effectSourceY = 0;
        view->m_effectColorKey = FCLayerSurface::keyNone;
    } else {
        copyPicture(view->m_layers[layer], night);
    }
    // Done while recording is off, so that the paints of the set-up don't count towards the
    // percentages.
    view->redrawLayer(-1, 1);

    FCVSurface24 shown(frameWidth, frameHeight);
    view->m_surface.blt(&shown, 0, 0, 0, 0, frameWidth, frameHeight);
    view->m_recording = true;
    // The paints are read right after this call, so the effect has to run to its end inside it.
    view->showLayer(layer, effect.code, effect.family == Family::fade ? 0 : FCLayerSurface::levelOpaque);
    view->m_recording = false;
    std::vector<FCVSurface24> frames;
    // Carries over from one moment to the next, so no paint is applied twice and the moments must
    // ascend. With 40 paints, 25, 50 and 75 % stop after 10, 20 and 30; the division rounds down,
    // so a single paint at 50 % leaves the starting screen.
    size_t applied = 0;
    for (int percent : effect.moments) {
        for (const size_t until = view->m_paints.size() * size_t(percent) / 100; applied < until; ++applied) {
            const PaintRecorder::Paint& paint = view->m_paints[applied];
            const int width = paint.rect.width();
            for (int y = 0; y < paint.rect.height(); ++y)
                std::memcpy(shown.pixelAddress(paint.rect.left(), paint.rect.top() + y),
                    &paint.pixels[size_t(y) * width], size_t(width) * 4);
        }
        // Stores a copy, so paints applied later leave this frame as it is.
        frames.push_back(shown);
    }
    return frames;
}

} // namespace effectframes
