/*
 * Lays out a folder of files from a profile, starts an FCDesert frame on it and later closes that
 * frame through its window. The constructor puts the files in place before it reads the settings,
 * and hands those settings to the frame before createEx. Its result decides whether end() has
 * anything to close, while file() reads from the same folder.
 */
#include "support/DesertFrameRun.h"

#include "support/SettingsTestFiles.h"
#include "support/TestPaths.h"

#include "shell/entry/AppStrings.h"
#include "shell/entry/StartupSettings.h"

namespace testsupport {

DesertFrameRun::DesertFrameRun(const std::string& name, const char* commandLine, const DesertProfile& profile)
    : m_commandLine(commandLine)
{
    m_folder = settingstest::enterFolder(name);
    CreateDirectoryA((m_folder + "\\user").c_str(), nullptr);
    if (!profile.userSettings.empty())
        writeFileBytes(m_folder + "\\user\\config.zdk", profile.userSettings);
    CopyFileA((exeDir() + "\\desert_scenario_module.dll").c_str(), (m_folder + "\\desert_scenario_module.dll").c_str(),
        FALSE);
    // Whatever module the profile names is copied as resident.dll; an empty name copies none.
    if (!profile.residentModule.empty())
        CopyFileA((exeDir() + "\\" + profile.residentModule).c_str(), (m_folder + "\\resident.dll").c_str(), FALSE);
    // The profile's parts go in unchanged, so setting and release must each end with a line break,
    // or the section header after them would join their last line.
    writeFileBytes(m_folder + "\\ZEKO.ini",
        "[setting]\r\n" + profile.setting + "[release]\r\nscenario=desert_scenario_module.dll\r\nentry=linger\r\n"
            + profile.release + "[option]\r\n" + profile.option);
    StartupSettings settings;
    settings.read(m_commandLine.c_str());
    m_frame.reset(new FCDesert(GetModuleHandleA(nullptr), m_commandLine.c_str(), SW_SHOWNORMAL));
    m_frame->setDpMode(settings.m_dpMode);
    m_frame->setDebug(settings.m_debug != 0);
    m_frame->setViewSize(viewWidth, viewHeight, settings.m_userFolder);
    m_frame->checkStartup(appTitle.text());
    m_created = m_frame->createEx() != 0;
}

void DesertFrameRun::end()
{
    if (!m_created)
        return;
    // Cleared before the closing starts, so a second call returns at once and shutdown() is not
    // repeated.
    m_created = false;
    // A frame that the scenario's end has closed already has ended its loop too.
    HWND window = m_frame->getHandle();
    if (IsWindow(window)) {
        if (!IsIconic(window))
            SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        m_frame->messageLoop();
    }
    m_frame->shutdown();
}

std::string DesertFrameRun::file(const char* name) const
{
    return readFileBytes(m_folder + "\\" + name);
}

}   // namespace testsupport
