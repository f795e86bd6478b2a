// The soak game's player; see SoakPlayer.h.

#include "soak/scenario/SoakPlayer.h"

#include "engine/host/FCOasys.h"

namespace soak {

PeriodicTimer::PeriodicTimer(DWORD periodMs, std::function<void()> tick) : m_tick(std::move(tick)), m_timer(nullptr)
{
    // The period is also the first delay, so no tick comes at once. If creation fails, m_timer
    // stays null and nothing ticks.
    CreateTimerQueueTimer(&m_timer, nullptr, onTimer, this, periodMs, periodMs, WT_EXECUTEDEFAULT);
}

PeriodicTimer::~PeriodicTimer()
{
    // Since this waits for the callback, destroying the timer from inside its own tick would never
    // return.
    if (m_timer != nullptr)
        DeleteTimerQueueTimer(nullptr, m_timer, INVALID_HANDLE_VALUE);   // waits for a running tick
}

void CALLBACK PeriodicTimer::onTimer(void* self, BOOLEAN)
{
    static_cast<PeriodicTimer*>(self)->m_tick();
}

Clicker::Clicker(HWND window, DWORD periodMs)
    : m_timer(periodMs, [window] { PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)); })
{
}

namespace {

struct EditSearch {
    HWND found;
};

BOOL CALLBACK findEditIn(HWND window, LPARAM search)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // TRUE moves on to the next child, FALSE ends the search at the first visible edit. Hidden
    // edits are passed over.
    if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(window))
        return TRUE;
    reinterpret_cast<EditSearch*>(search)->found = window;
    return FALSE;
}

BOOL CALLBACK findEdit(HWND top, LPARAM search)
{
    EnumChildWindows(top, findEditIn, search);
    return reinterpret_cast<EditSearch*>(search)->found == nullptr;
}

} // namespace

// m_timer is declared last, so ticks begin once the other fields are set and have ended before
// those are destroyed.
EditAnswerer::EditAnswerer(HWND mainWindow, const char* text, DWORD limitMs)
    : m_mainThread(GetWindowThreadProcessId(mainWindow, nullptr))
    , m_text(text)
    , m_startTick(GetTickCount())
    , m_limitMs(limitMs)
    , m_closed(false)
    , m_answered(nullptr)
    , m_timer(100, [this] { tick(); })
{
}

void EditAnswerer::tick()
{
    EditSearch search = {nullptr};
    EnumThreadWindows(m_mainThread, findEdit, reinterpret_cast<LPARAM>(&search));
    // Remembering the last edit keeps later ticks from typing into it again while it stays open.
    if (search.found != nullptr && search.found != m_answered) {
        m_answered = search.found;
        // Setting the text returns after the edit has taken it, so the Enter posted next finds it
        // in place.
        SetWindowTextA(search.found, m_text);
        PostMessageA(search.found, WM_KEYDOWN, VK_RETURN, 1);
    }
    // The unsigned difference stays right when the tick count wraps, and m_closed limits the
    // message to one.
    if (!m_closed && GetTickCount() - m_startTick > m_limitMs) {
        m_closed = true;
        PostThreadMessageA(m_mainThread, FCOasys::msgCloseModalLoops, 0, 0);
    }
}

} // namespace soak
