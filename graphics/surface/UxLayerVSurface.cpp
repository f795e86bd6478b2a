/*
 * Gives the layer-owned surfaces of both depths their link to a layer and passes their changed
 * rectangles on through one function pointer shared by the program. Each invalidate hands its
 * owner to invalidateOwner, which drops the report if the owner or the pointer is null.
 */
#include "graphics/surface/UxLayerVSurface.h"

namespace {

// Written once while the program starts, read afterwards.
LayerInvalidation layerInvalidation = nullptr;

void invalidateOwner(FCLayerSurface* owner, const FCRect* rect)
{
    if (owner != nullptr && layerInvalidation != nullptr)
        layerInvalidation(owner, rect);
}

} // namespace

void setLayerInvalidation(LayerInvalidation forward)
{
    layerInvalidation = forward;
}

UxLayerVSurface8::UxLayerVSurface8(int width, int height, unsigned fill) : FCVSurface(width, height, fill), m_owner(nullptr) {}

// A copy of a plain picture belongs to no layer yet. The copy constructor below takes the owner
// too, so both surfaces then report to the same layer.
UxLayerVSurface8::UxLayerVSurface8(const FCVSurface& other) : FCVSurface(other), m_owner(nullptr) {}

UxLayerVSurface8::UxLayerVSurface8(const UxLayerVSurface8& other) : FCVSurface(other), m_owner(other.m_owner) {}

UxLayerVSurface8& UxLayerVSurface8::operator=(const UxLayerVSurface8& other)
{
    assign(other);
    return *this;
}

void UxLayerVSurface8::assign(const UxLayerVSurface8& other)
{
    FCVSurface::assign(other);
    m_owner = other.m_owner;
}

void UxLayerVSurface8::invalidate(const FCRect* rect)
{
    invalidateOwner(m_owner, rect);
}

UxLayerVSurface24::UxLayerVSurface24(int width, int height) : FCVSurface24(width, height), m_owner(nullptr) {}

UxLayerVSurface24::UxLayerVSurface24(const FCVSurface24& other) : FCVSurface24(other), m_owner(nullptr) {}

UxLayerVSurface24::UxLayerVSurface24(const UxLayerVSurface24& other) : FCVSurface24(other), m_owner(other.m_owner) {}

UxLayerVSurface24& UxLayerVSurface24::operator=(const UxLayerVSurface24& other)
{
    assign(other);
    return *this;
}

void UxLayerVSurface24::assign(const UxLayerVSurface24& other)
{
    // The base name is required: a plain assign(other) would choose this same overload and recurse
    // without end.
    FCVSurface24::assign(other);
    m_owner = other.m_owner;
}

void UxLayerVSurface24::invalidate(const FCRect* rect)
{
    invalidateOwner(m_owner, rect);
}
