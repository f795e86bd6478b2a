// FCDesert: the window configuration in force at start and its hand-over to the layer
// viewport's magnifier.

#include "shell/frame/FCDesert.h"

#include "shell/client/FCDesertClient.h"

#include "engine/layers/FCLayerViewport.h"

#include "resources/resource.h"

namespace {

// A configuration that the settings dialog (or a preset) has set up completely: the player's
// choice, kept as it is. A resolution to be chosen at start has no size yet.
bool isSetUp(const UxWindowConfig& config)
{
    if (!config.isValid())
        return false;
    if (config.isResizable() || config.resolutionMode() == UxWindowConfig::resolutionNoChange)
        return true;
    return config.m_width > 0 && config.m_height > 0;
}

} // namespace

void FCDesert::applyWindowConfig(bool retry)
{
    int monitor = getCurrentMonitor(true);
    if (!isValidMonitor(monitor))
        monitor = 1;
    const bool wasResizable = m_currentConfig.isResizable();
    // Edited on a copy: the retry below starts again from the stored entry.
    UxWindowConfig entry;
    entry.assign(m_configs[monitor]);
    if (!isSetUp(entry)) {
        entry.clear();
        entry.m_owner = this;
        entry.setMonitor(monitor);
        if (retry) {
            entry.m_flags |= UxWindowConfig::flagResizable | UxWindowConfig::flagKeepAspect;
            entry.copyResolutionMode(m_configs[monitor]);
        } else {
            int width = 0;
            int height = 0;
            if (!pickFullscreenMode(monitor, false, width, height)) {
                // No mode shows the whole view: a window that may be resized instead.
                applyWindowConfig(true);
                return;
            }
            entry.setResolution(UxWindowConfig::resolutionAuto, width, height);
        }
        entry.setScaler(UxWindowConfig::scalerBalance, 0);
    }
    entry.setMonitor(monitor);
    const DEVMODEA& mode = m_displayModes[monitor];
    entry.fit(static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight), m_viewWidth, m_viewHeight);
    m_currentConfig.assign(entry);
    m_configs[monitor].assign(entry);
    applyMagnify(false, wasResizable && !m_currentConfig.isResizable());
    setWindowSizePreset(0);
}

int FCDesert::applyMagnify(bool fullscreenForm, bool sizeX1First)
{
    if (m_client == nullptr || !hasFullscreenMonitor())
        return 0;
    FCLayerViewport* view = m_client->mainLayerViewport();
    if (view == nullptr)
        return 0;
    if (sizeX1First) {
        sendMessage(WM_SYSCOMMAND, IDM_SIZE_X1, 0);
        Sleep(1000);   // the frame settles at the view's size before the output is made
    }
    return view->setMagnify(getHandle(), m_client->getHandle(), fullscreenForm, m_currentConfig,
        &m_direct3DCaps[m_currentConfig.m_monitor]);
}
