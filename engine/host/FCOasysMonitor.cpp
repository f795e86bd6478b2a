// FCOasys: the external register monitor, on the main thread. A monitor attaches with its
// window handle and is then sent the registers as WM_COPYDATA records and may set them.
// It is served only while the developer entries are on; register writes are taken only
// while the attached monitor's window lives, and only from it where the message says who
// sent it (WM_COPYDATA). A scenario stops being current here too, so that no request
// holds one that its thread deletes, and at the chain's end the pointers its code left
// behind are forgotten with it.

#include "engine/host/FCOasys.h"

#include "engine/host/CurrentScenarioLock.h"
#include "engine/host/forms/MonitorRecord.h"
#include "engine/scenario/FCScenario.h"

#include "core/threads/OwnMessages.h"

#include <string>
#include <vector>

namespace {

enum : UINT {
    msgAttach = 0x745,
    msgDetach = 0x746,
    msgSendIntegers = 0x747,
    msgSendSystem = 0x748,
    msgSendString = 0x749,
    msgSetInteger = 0x74A,
    msgSetSystem = 0x74B,
    msgSendEntryName = 0x74D,
};

// A hung or slow monitor must not hold the game.
const UINT monitorSendTimeoutMs = 2000;

// Runs action on the current scenario under its lock; nothing without one.
template<class Action> void withCurrentScenario(FCOasys& host, Action action)
{
    CurrentScenarioLock lock(host, CurrentScenarioLock::Sender::keepWaiting);
    if (lock.scenario() != nullptr)
        action(*lock.scenario());
}

std::vector<int> copyOf(FCReg& registers)
{
    std::vector<int> values(static_cast<std::size_t>(registers.count()));
    for (int i = 0; i < registers.count(); ++i)
        values[static_cast<std::size_t>(i)] = *registers.item(i);
    return values;
}

} // namespace

HWND FCOasys::liveMonitor()
{
    HWND monitor = shared::load(m_registerMonitor);
    if (monitor != nullptr && !IsWindow(monitor)) {
        monitor = nullptr;
        shared::store(m_registerMonitor, nullptr);
    }
    return monitor;
}

void FCOasys::sendToMonitor(ULONG_PTR kind, const void* data, DWORD bytes)
{
    HWND monitor = liveMonitor();
    if (monitor == nullptr)
        return;
    COPYDATASTRUCT record = {kind, bytes, const_cast<void*>(data)};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(monitor, WM_COPYDATA, reinterpret_cast<WPARAM>(topLevelWindow(true)),
        reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG | SMTO_BLOCK, monitorSendTimeoutMs, &ignored);
}

void FCOasys::forgetScenario(FCScenario* scenario)
{
    // Only the scenario's own create makes it current, so one that is not stays so.
    if (shared::load(m_currentScenario) == scenario)
        sendForget(msgForgetScenario, scenario);
}

void FCOasys::forgetEndedScenario(FCScenario* scenario)
{
    sendForget(msgForgetEndedScenario, scenario);
}

void FCOasys::sendForget(UINT message, FCScenario* scenario)
{
    HWND topLevel = topLevelWindow(false);
    if (topLevel != nullptr
        && ownMessages::send(topLevel, message, reinterpret_cast<WPARAM>(scenario), reinterpret_cast<LPARAM>(this))
            == scenarioForgotten)
        return;
    forget(message, scenario);
}

void FCOasys::forget(UINT message, FCScenario* scenario)
{
    // The sound-effect dialog and the save take the table only under the lock of a current
    // scenario, on the main thread: the ended scenario stopped being current before its
    // EXIT_ENTRY, so nothing reads the table between its freeing there and this.
    if (message == msgForgetEndedScenario) {
        shared::store(m_launchInfo.m_mainLayerViewport, nullptr);
        shared::store(m_launchInfo.m_systemSeTable, nullptr);
        shared::store(m_launchInfo.m_editorMessageWindow, nullptr);
        shared::store(m_refocusWindow, nullptr);
    }
    if (shared::load(m_currentScenario) == scenario)
        shared::store(m_currentScenario, nullptr);
}

bool FCOasys::handleMonitorMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer)
{
    // Served with the monitor off as well: the scenario's thread waits for it. Only the
    // host's own, noted, is taken; another program's goes on as a number this window does
    // not know, and another host's too, whose sender then clears its own.
    if ((message == msgForgetScenario || message == msgForgetEndedScenario)
        && reinterpret_cast<FCOasys*>(lParam) == this && ownMessages::take(window, message, wParam, lParam)) {
        forget(message, reinterpret_cast<FCScenario*>(wParam));
        answer = scenarioForgotten;
        return true;
    }
    bool handled = message == WM_COPYDATA || (message >= msgAttach && message <= msgSetSystem)
        || message == msgSendEntryName;
    if (!handled || !s_registerMonitorEnabled)
        return false;
    answer = 0;
    switch (message) {
    case WM_COPYDATA: {
        const COPYDATASTRUCT* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (liveMonitor() == nullptr || reinterpret_cast<HWND>(wParam) != shared::load(m_registerMonitor) || record == nullptr)
            return false;
        const char* data = static_cast<const char*>(record->lpData);
        const monitorRecord::StringSet set = monitorRecord::readStringSet(record->dwData, data, record->cbData);
        setStringRegister(set.index, std::string(data != nullptr ? data : "", set.textBytes).c_str());
        return true;
    }
    case msgAttach:
        if (IsWindow(reinterpret_cast<HWND>(wParam))) {
            shared::store(m_registerMonitor, reinterpret_cast<HWND>(wParam));
            answer = reinterpret_cast<LRESULT>(topLevelWindow(true));
        }
        return true;
    case msgDetach:
        detachMonitor(false);
        return true;
    case msgSendIntegers:
        sendIntRegisters();
        return true;
    case msgSendSystem:
        sendSystemRegisters();
        return true;
    case msgSendString:
        sendStringRegister(static_cast<int>(wParam));
        return true;
    case msgSetInteger:
        if (liveMonitor() != nullptr)
            setIntRegister(static_cast<int>(wParam), static_cast<int>(lParam));
        return true;
    case msgSetSystem:
        if (liveMonitor() != nullptr)
            setSystemRegister(static_cast<int>(wParam), static_cast<int>(lParam));
        return true;
    case msgSendEntryName:
        sendEntryName();
        return true;
    default:
        return false;
    }
}

void FCOasys::detachMonitor(bool notify)
{
    HWND monitor = liveMonitor();
    if (notify && monitor != nullptr) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(monitor, msgDetach, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, monitorSendTimeoutMs, &ignored);
    }
    shared::store(m_registerMonitor, nullptr);
}

void FCOasys::sendIntRegisters()
{
    sendRegisterArray(monitorRecord::kindIntegers, &FCScenario::m_registers);
}

void FCOasys::sendSystemRegisters()
{
    sendRegisterArray(monitorRecord::kindSystem, &FCScenario::m_systemRegisters);
}

void FCOasys::sendRegisterArray(ULONG_PTR kind, FCReg FCScenario::*array)
{
    bool found = false;
    std::vector<int> values;
    withCurrentScenario(*this, [&](FCScenario& scenario) {
        found = true;
        values = copyOf(scenario.*array);
    });
    if (found)
        sendToMonitor(kind + values.size(), values.data(), static_cast<DWORD>(values.size() * sizeof(int)));
}

void FCOasys::sendStringRegister(int index)
{
    bool found = false;
    std::string text;
    withCurrentScenario(*this, [&](FCScenario& scenario) {
        if (!scenario.m_stringRegisters.isIndex(index))
            return;
        found = true;
        text = scenario.m_stringRegisters.item(index)->text();
    });
    if (found)
        sendToMonitor(monitorRecord::kindString + static_cast<ULONG_PTR>(index), text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void FCOasys::sendEntryName()
{
    bool found = false;
    std::string text;
    withCurrentScenario(*this, [&](FCScenario& scenario) {
        found = true;
        text = scenario.m_nextEntry.text();
    });
    if (found)
        sendToMonitor(monitorRecord::kindEntryName, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void FCOasys::setIntRegister(int index, int value)
{
    withCurrentScenario(*this, [&](FCScenario& scenario) {
        if (scenario.m_registers.isIndex(index))
            *scenario.m_registers.item(index) = value;
    });
}

void FCOasys::setSystemRegister(int index, int value)
{
    withCurrentScenario(*this, [&](FCScenario& scenario) {
        if (scenario.m_systemRegisters.isIndex(index))
            scenario.setSystemReg(index, value, true);
    });
}

void FCOasys::setStringRegister(int index, const char* text)
{
    withCurrentScenario(*this, [&](FCScenario& scenario) {
        if (scenario.m_stringRegisters.isIndex(index))
            *scenario.m_stringRegisters.item(index) = text;
    });
}
