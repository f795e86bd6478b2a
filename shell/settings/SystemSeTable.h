#pragma once
// The system sound-effect table: 100 event slots that the scenario code builds and hands to
// the scenario host, and the stored form of the player's choices ("systemSE" in the
// per-user settings). The scenario code lays the table out, so its layout is fixed. The
// dialogs that edit it are not part of this class yet.

#include "core/text/FCIdString.h"
#include "core/containers/FCNList.h"
#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

struct SystemSeSlot {
    unsigned               m_flags = 0;    // bit 0 muted; other bits kept as they are
    int                    m_soundId = -1; // the chosen effect; negative: a free slot
    FCNList<FCIdString>    m_candidates;   // display name and sound id of each choice
    FCString               m_name;         // slots 19 to 99; empty: a generated name
};

class SystemSeTable {
public:
    enum { slotCount = 100, flagMuted = 0x01 };

    // "index,flags,id" items joined by ";"; items outside 0 to 99 are ignored and slots not
    // mentioned keep their values.
    void parse(const FCString& value);
    void format(FCString& out) const;   // the used slots, ascending

    SystemSeSlot m_slots[slotCount];
};
template<> struct LayoutCheck<SystemSeSlot> {
    LAYOUT_SIZE(SystemSeSlot, 32);
    LAYOUT_OFFSET(SystemSeSlot, m_soundId, 4);
    LAYOUT_OFFSET(SystemSeSlot, m_candidates, 8);
    LAYOUT_OFFSET(SystemSeSlot, m_name, 20);
};
