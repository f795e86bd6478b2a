/*
 * Keeps two maps that trade places: the first edit during a hold copies m_shared into m_staged,
 * later edits change that copy, and release brings the last written values over and swaps the two.
 * The time is looked at only when hold or an edit is called, so a hold that has run out lasts
 * until the next such call. Each edit asks editable anew for its map, because a release changes
 * which one is right.
 */
#include "shell/developer/RegisterWatchList.h"

#include <cstdint>

RegisterWatchList::RegisterWatchList() : m_staging(false), m_held(false), m_heldSinceMs(0)
{
}

FCIdStringMap* RegisterWatchList::hold(DWORD nowMs)
{
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFF00 to 0x00000100 it
    // gives 512 ms.
    if (m_held && nowMs - m_heldSinceMs >= holdTimeoutMs)
        release();
    if (!m_held) {
        // The entries an earlier release replaced are no longer written into.
        if (!m_staging)
            m_staged.clear();
        m_held = true;
        m_heldSinceMs = nowMs;
    }
    return &m_shared;
}

void RegisterWatchList::release()
{
    m_held = false;
    if (!m_staging)
        return;
    // The values just written belong to the registers that stay watched.
    for (FCIdStringMap::Entry& entry : m_staged) {
        if (const FCIdStringMap::Entry* written = m_shared.find(entry.m_key))
            entry.m_value.setId(written->m_value.id());
    }
    m_shared.swap(m_staged);
    m_staging = false;
}

FCIdStringMap& RegisterWatchList::editable(DWORD nowMs)
{
    if (m_held && nowMs - m_heldSinceMs >= holdTimeoutMs)
        release();
    if (!m_held)
        return m_shared;
    if (!m_staging) {
        m_staged.assign(m_shared);
        m_staging = true;
    }
    return m_staged;
}

RegisterWatchList::WatchResult RegisterWatchList::watch(int index, const char* description, DWORD nowMs)
{
    FCIdStringMap& map = editable(nowMs);
    // Asked before the capacity, so a full list still answers watchPresent and watchRange can pass
    // over such entries.
    if (map.find(index) != nullptr)
        return watchPresent;
    if (map.count() >= capacity)
        return watchFull;
    map.insert(index, FCIdString(description != nullptr ? description : "", 0));
    return watchAdded;
}

bool RegisterWatchList::watchRange(int first, int last, const char* description, DWORD nowMs)
{
    // Counted in 64 bits: a range that ends at the largest int ends too.
    for (int64_t index = first; index <= last; ++index) {
        if (watch(static_cast<int>(index), description, nowMs) == watchFull)
            return false;
    }
    return true;
}

void RegisterWatchList::unwatch(int index, DWORD nowMs)
{
    editable(nowMs).erase(index);
}

void RegisterWatchList::clear(DWORD nowMs)
{
    editable(nowMs).clear();
}

int RegisterWatchList::valueOf(int index) const
{
    // Reads m_shared even while edits are staged, since the copy's values date from the first
    // edit.
    const FCIdStringMap::Entry* entry = m_shared.find(index);
    return entry != nullptr ? entry->m_value.id() : 0;
}
