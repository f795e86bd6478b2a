#pragma once
// How the game is shown on one monitor: resizing, aspect ratio, the full-screen resolution,
// the scaling method and the fitted view size. The main frame keeps one per monitor and a
// current one, stores them as comma text in the per-user settings and hands the current one
// to the layer viewport's magnifier.

#include "engine/viewport/forms/WindowConfigText.h"

#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <cstdint>

class FCDesert;

class UxWindowConfig {
public:
    // clang-format off
    enum Flag : uint32_t {
        flagResizable           = 0x01,
        flagKeepAspect          = 0x02,
        flagRoundRegions        = 0x04,       // read by the magnifier
        flagValid               = 0x80,
        flagResolutionAuto      = 0x100,
        flagResolutionGameWidth = 0x200,
        flagResolutionNoChange  = 0x400,
        flagResolutionUser      = 0x800,
        resolutionMask          = 0xF00,
        flagScaleQuality        = 0x10000,
        flagScaleBalance        = 0x20000,
        flagScaleSpeed          = 0x40000,
        flagScaleDirect3D       = 0x80000,
        scalerMask              = 0xF0000,
        flagScaleWindowed       = 0x1000000,
        flagScaleFullscreen     = 0x2000000,  // the fitted size applies
        scaleFormMask           = 0x3000000,
    };
    // clang-format on
    enum ResolutionMode { resolutionNoChange = 0, resolutionAuto = 1, resolutionGameWidth = 2, resolutionUser = 3 };
    enum Scaler { scalerSpeed = 0, scalerBalance = 1, scalerQuality = 2, scalerDirect3D = 3 };
    enum { filterCount = windowConfigText::filterCount };   // point, bilinear, anisotropic, pyramidal, Gaussian

    UxWindowConfig();
    void clear();
    void assign(const UxWindowConfig& other);

    // Comma text: 0, flags, monitor, width, height, filter, fitted width, fitted height.
    void parse(const FCString& text, FCDesert* owner);
    void format(FCString& out) const;

    void setMonitor(int monitor);                          // also marks the record valid
    void setResolution(int mode, int width, int height);
    void setScaler(int method, int filter);
    int resolutionMode() const;
    int scaler() const;
    void copyResolutionMode(const UxWindowConfig& other);
    void setPreset(int preset);

    void fit(int monitorWidth, int monitorHeight, int viewWidth, int viewHeight);
    int scaleFilter(bool fullscreenForm) const;            // magnify mode code (0, 16-18, 32-36)
    bool differsFrom(const DEVMODEA& mode) const;          // a display-mode change is needed

    void sizeText(FCString& out) const;
    void describe(FCString& out, int viewWidth, int monitorWidth, int monitorHeight) const;

    bool isValid() const { return (m_flags & flagValid) != 0; }
    bool isResizable() const { return (m_flags & flagResizable) != 0; }
    bool keepsAspect() const { return (m_flags & flagKeepAspect) != 0; }
    static int validFilter(long long filter);   // 0 for a filter outside the table

    // clang-format off
    int       m_monitor;         // 1-based; 0 when none
    int       m_width;           // pixels; the full-screen display resolution
    int       m_height;
    int       m_fittedWidth;     // pixels; the view in full screen when the aspect is kept, 0 unset
    int       m_fittedHeight;
    uint32_t  m_flags;           // Flag bits
    int       m_filter;          // Direct3D texture filter, 0 to filterCount - 1
    FCDesert* m_owner;           // borrowed from the main frame that read the record
    // clang-format on

private:
    void appendScalerName(FCString& out) const;
    bool describeFullscreen(FCString& out, int monitorWidth, int monitorHeight) const;
};
template<> struct LayoutCheck<UxWindowConfig> {
    LAYOUT_SIZE(UxWindowConfig, 32);
    LAYOUT_OFFSET(UxWindowConfig, m_fittedWidth, 12);
    LAYOUT_OFFSET(UxWindowConfig, m_flags, 20);
    LAYOUT_OFFSET(UxWindowConfig, m_owner, 28);
};
