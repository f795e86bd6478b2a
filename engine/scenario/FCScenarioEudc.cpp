// FCScenario: the end-user-defined-character font, switched through the current user's
// "EUDC\932" key with the characters switched off meanwhile.

#include "engine/scenario/FCScenario.h"

#include "core/files/FCPathName.h"
#include "core/system/FCRegistry.h"

namespace {

const char* const eudcKey = "EUDC\\932";
const char* const eudcValue = "SystemDefaultEUDCFont";

// Switches the end-user-defined characters off for its scope. Looked up at run time:
// not every system exports the switch.
class EudcOff {
public:
    EudcOff() : m_enable(lookUp()) { set(FALSE); }
    ~EudcOff() { set(TRUE); }
    EudcOff(const EudcOff&) = delete;
    EudcOff& operator=(const EudcOff&) = delete;

private:
    using EnableEudc = BOOL(WINAPI*)(BOOL enable);
    static EnableEudc lookUp()
    {
        HMODULE gdi = GetModuleHandleA("gdi32.dll");
        return gdi != nullptr
            ? reinterpret_cast<EnableEudc>(reinterpret_cast<void*>(GetProcAddress(gdi, "EnableEUDC")))
            : nullptr;
    }
    void set(BOOL enable)
    {
        if (m_enable != nullptr)
            m_enable(enable);
    }
    EnableEudc m_enable;   // null when the system has no such switch
};

} // namespace

void FCScenario::rememberEudcFontAtStart()
{
    EudcOff off;
    FCRegistry key;
    if (key.openKey(HKEY_CURRENT_USER, eudcKey))
        m_fontAtStart = key.getString(eudcValue);
}

void FCScenario::setEudcFont(const char* fontPath)
{
    EudcOff off;
    FCRegistry key;
    if (!key.createKey(HKEY_CURRENT_USER, eudcKey, REG_OPTION_NON_VOLATILE, nullptr))
        return;
    if (fontPath != nullptr) {
        if (!fileExists(fontPath))
            return;
        FCPathName full(fontPath);
        key.setString(eudcValue, full.path());
        m_installedFont = full.path();
        return;
    }
    key.setString(eudcValue, m_installedFont != m_fontAtStart ? m_fontAtStart.text() : "");
}
