#pragma once
// One GDI stretch between two surfaces (or a surface and a layer-surface holder): both memory
// DCs locked, the target's stretch mode COLORONCOLOR, both put back at the end.

#include "core/Win32.h"

namespace gdi {

template <class Target, class Source>
class StretchScope {
public:
    StretchScope(Target& target, Source& source) : m_target(target), m_source(source)
    {
        m_targetDc = m_target.getDC()->hdc();
        m_sourceDc = m_source.getDC()->hdc();
        m_oldMode = SetStretchBltMode(m_targetDc, COLORONCOLOR);
    }
    ~StretchScope()
    {
        SetStretchBltMode(m_targetDc, m_oldMode);
        m_source.releaseDC();
        m_target.releaseDC();
    }
    void stretch(int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
    {
        StretchBlt(m_targetDc, dx, dy, dw, dh, m_sourceDc, sx, sy, sw, sh, SRCCOPY);
    }

private:
    Target& m_target;   // borrowed for the scope
    Source& m_source;   // borrowed for the scope
    HDC m_targetDc;
    HDC m_sourceDc;
    int m_oldMode;
};

template <class Target, class Source>
inline void stretch(Target& target, Source& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
{
    StretchScope<Target, Source> scope(target, source);
    scope.stretch(dx, dy, dw, dh, sx, sy, sw, sh);
}

} // namespace gdi
