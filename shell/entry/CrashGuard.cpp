/*
 * Keeps one callback and holder per slot and runs the armed ones when the process goes down
 * through an unhandled exception or std::terminate. A non-null holder marks a slot as armed;
 * disarm and restoreAll both clear it atomically, so only the first of them gets it.
 */
#include "shell/entry/CrashGuard.h"

#include "core/threads/SharedWord.h"

#include "core/Win32.h"

#include <cstdlib>
#include <exception>

namespace {

struct Armed {
    crashguard::Restore restore;   // written before the holder
    void* holder;                  // shared: taken by whichever path comes first
};

Armed g_slots[crashguard::slotCount];
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
LONG g_installed = 0;   // shared

LONG WINAPI restoreOnCrash(EXCEPTION_POINTERS* info)
{
    crashguard::restoreAll();
    return g_previousFilter != nullptr ? g_previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void restoreOnTerminate()
{
    crashguard::restoreAll();
    if (g_previousTerminate != nullptr)
        g_previousTerminate();
    std::abort();
}

} // namespace

void crashguard::install()
{
    // A second pass would save restoreOnCrash as its own predecessor, and a crash would then
    // recurse without end.
    if (shared::exchange(g_installed, 1) != 0)
        return;
    g_previousFilter = SetUnhandledExceptionFilter(restoreOnCrash);
    g_previousTerminate = std::set_terminate(restoreOnTerminate);
}

void crashguard::arm(Slot slot, Restore restore, void* holder)
{
    // Into an empty slot the callback goes first, so a path that sees the holder also finds what
    // to call.
    shared::store(g_slots[slot].restore, restore);
    shared::store(g_slots[slot].holder, holder);
}

void crashguard::disarm(Slot slot, void* holder)
{
    // The exchange needs a match, so a slot since armed by another holder keeps that holder.
    __atomic_compare_exchange_n(&g_slots[slot].holder, &holder, nullptr, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

void crashguard::restoreAll()
{
    for (Armed& slot : g_slots) {
        if (void* holder = shared::exchange(slot.holder, nullptr))
            shared::load(slot.restore)(holder);
    }
}
