/*
 * Fills a fixed record of colours from a layer's content, either by copying an 8-bit picture's
 * table or by computing a grey ramp; any other content leaves the earlier record standing.
 */
#include "engine/layers/scobjPalette.h"

#include "graphics/surface/UxLayerSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <cstring>

scobjPalette::scobjPalette()
{
    clear();
}

scobjPalette::~scobjPalette() = default;

void scobjPalette::clear()
{
    m_count = 0;
    std::memset(m_entries, 0, sizeof m_entries);
}

void scobjPalette::fillFrom(const UxLayerSurface& content)
{
    if (const UxLayerVSurface8* picture = content.surface8()) {
        if (picture->info() == nullptr)
            return;
        // Copies 256 x 4 = 1024 bytes, so the picture's table must hold all 256 entries.
        std::memcpy(m_entries, picture->colorTable(), sizeof m_entries);
        m_count = 256;
    } else if (content.kind() == UxLayerSurface::kind32) {
        for (int i = 0; i < 256; ++i)
            m_entries[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        m_count = 256;
    }
}
