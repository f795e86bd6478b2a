#pragma once
// One frame of a sprite: a picture of either depth and the colour key it is drawn with
// (-3 marks an empty frame). Frames have a serial form of their own (AnimationFrameForm.h).

#include "graphics/surface/UxLayerSurface.h"

#include "core/LayoutCheck.h"

class FCFile;
class FCVSurface;

class FCAnimationSurfaceContainer {
public:
    enum : int {
        keyEmpty = -3,   // the frame has no picture to draw
    };

    FCAnimationSurfaceContainer();
    // The picture and the key: frame vectors copy their frames when they grow.
    FCAnimationSurfaceContainer& operator=(const FCAnimationSurfaceContainer& other);

    // Slots in table order.
    virtual ~FCAnimationSurfaceContainer();
    // Only to an open file.
    virtual void save(FCFile& file);
    // Nothing when the file does not hold a frame here (the position stays); a damaged frame
    // throws CannotReadException and leaves this one as it was.
    virtual void load(FCFile& file);

    // The block (sx, sy, w, h) of the picture to (dx, dy) of target with the key; an alpha
    // plane goes opaque into the target's when both have one.
    void draw(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height);
    void clear() { m_key = keyEmpty; }
    void set(const FCVSurface& picture, int key);
    bool isEmpty() const { return m_key == keyEmpty; }

    UxLayerSurface m_picture;   // owned
    int m_key;                  // -3 empty, -2 opaque, -1 the top-left pixel, else the index skipped

private:
    FCAnimationSurfaceContainer(const FCAnimationSurfaceContainer&) = delete;
    friend struct LayoutCheck<FCAnimationSurfaceContainer>;
};
template<> struct LayoutCheck<FCAnimationSurfaceContainer> {
    LAYOUT_SIZE(FCAnimationSurfaceContainer, 20);
    LAYOUT_OFFSET(FCAnimationSurfaceContainer, m_picture, 4);
    LAYOUT_OFFSET(FCAnimationSurfaceContainer, m_key, 16);
};
