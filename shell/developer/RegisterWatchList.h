#pragma once
// The register viewer's watch list: the map that scenario code fills with register values,
// and the viewer's edits of it.
//
// Scenario code asks for the map (hold), writes the values into its entries on its own
// thread without any lock, and then asks for the refresh (release). Between the two the
// map's entries must stay where they are, so the viewer's edits of that time go to a staged
// copy, which becomes the map at the release; a hold that is never released ends after
// holdTimeoutMs. After a release the old entries are kept until the next hold or staging,
// so a scenario that is late with its writes still writes into live memory.
//
// The owner guards every call with its register-watch lock. Times are GetTickCount values.

#include "core/text/FCIdStringMap.h"

#include "core/Win32.h"

class RegisterWatchList {
public:
    enum : int { capacity = 10000 };   // watched registers at most
    enum : DWORD { holdTimeoutMs = 2000 };
    enum WatchResult { watchAdded, watchPresent, watchFull };

    RegisterWatchList();

    // Scenario code's side: the map to write values into, then the end of the writing.
    FCIdStringMap* hold(DWORD nowMs);
    void release();
    bool isHeld() const { return m_held; }

    // The viewer's side. An entry already watched keeps its description and value.
    WatchResult watch(int index, const char* description, DWORD nowMs);
    // Every index from first to last inclusive (none when last is below first), until the
    // list is full: false then.
    bool watchRange(int first, int last, const char* description, DWORD nowMs);
    void unwatch(int index, DWORD nowMs);
    void clear(DWORD nowMs);

    // What the viewer shows: the entries with its latest edits, and the value scenario code
    // last wrote for an index (0 for one it has not seen yet).
    const FCIdStringMap& entries() const { return m_staging ? m_staged : m_shared; }
    int valueOf(int index) const;

private:
    RegisterWatchList(const RegisterWatchList&) = delete;
    RegisterWatchList& operator=(const RegisterWatchList&) = delete;

    // The map the viewer's edits go to now; a hold that has run out is released first.
    FCIdStringMap& editable(DWORD nowMs);

    FCIdStringMap m_shared;   // handed to scenario code by address; reshaped only while not held
    FCIdStringMap m_staged;   // the edits made during a hold; after a release, the entries
                              // scenario code may still be writing into
    bool m_staging;           // m_staged holds edits that the release takes over
    bool m_held;              // between hold and release
    DWORD m_heldSinceMs;      // when the hold began
};
