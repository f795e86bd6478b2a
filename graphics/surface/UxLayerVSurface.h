#pragma once
// The surfaces that a layer owns: each knows its layer and reports changed rectangles to it.

#include "core/LayoutCheck.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

class FCLayerSurface;

// The layers sit above the surfaces: they hand in how a changed rectangle (in the surface's
// pixels; null for the whole surface) reaches a layer. Until then the report goes nowhere.
using LayerInvalidation = void (*)(FCLayerSurface* layer, const FCRect* rect);
void setLayerInvalidation(LayerInvalidation forward);

class UxLayerVSurface8 : public FCVSurface {
public:
    UxLayerVSurface8(int width, int height, unsigned fill);
    explicit UxLayerVSurface8(const FCVSurface& other);
    UxLayerVSurface8(const UxLayerVSurface8& other);
    UxLayerVSurface8& operator=(const UxLayerVSurface8& other);

    void invalidate(const FCRect* rect) override;

    // The picture as FCVSurface::assign copies it, then the other's owner.
    void assign(const UxLayerVSurface8& other);
    using FCVSurface::assign;

    FCLayerSurface* owner() const { return m_owner; }
    void setOwner(FCLayerSurface* owner) { m_owner = owner; }

private:
    FCLayerSurface* m_owner;   // borrowed from the layer that holds this surface; null when none
    friend struct LayoutCheck<UxLayerVSurface8>;
};
template<> struct LayoutCheck<UxLayerVSurface8> {
    LAYOUT_SIZE(UxLayerVSurface8, 144);
    LAYOUT_OFFSET(UxLayerVSurface8, m_owner, 140);
};

class UxLayerVSurface24 : public FCVSurface24 {
public:
    UxLayerVSurface24(int width, int height);
    explicit UxLayerVSurface24(const FCVSurface24& other);
    UxLayerVSurface24(const UxLayerVSurface24& other);
    UxLayerVSurface24& operator=(const UxLayerVSurface24& other);

    // Slot 24, after the 32-bit surface's own slots.
    virtual void invalidate(const FCRect* rect);

    void assign(const UxLayerVSurface24& other);
    using FCVSurface24::assign;

    FCLayerSurface* owner() const { return m_owner; }
    void setOwner(FCLayerSurface* owner) { m_owner = owner; }

private:
    FCLayerSurface* m_owner;   // borrowed from the layer that holds this surface; null when none
    friend struct LayoutCheck<UxLayerVSurface24>;
};
template<> struct LayoutCheck<UxLayerVSurface24> {
    LAYOUT_SIZE(UxLayerVSurface24, 144);
    LAYOUT_OFFSET(UxLayerVSurface24, m_owner, 140);
};
