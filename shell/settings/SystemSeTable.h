#pragma once
// The system sound-effect table: 100 event slots that the scenario code builds and hands to
// the scenario host, the stored form of the player's choices ("systemSE" in the per-user
// settings), and the rows of the two dialogs that edit it (systemSoundEffectDialogProc). The
// scenario code lays the table out, so its layout is fixed.
//
// Files: SystemSeTable.cpp (slots, names, the stored form), SystemSeTableLists.cpp (the
// dialogs' list views).

#include "core/text/FCIdString.h"
#include "core/containers/FCNList.h"
#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

class UxListViewControl;

struct SystemSeSlot {
    unsigned               m_flags = 0;    // bit 0 muted; other bits kept as they are
    int                    m_soundId = -1; // the chosen effect; negative: a free slot
    FCNList<FCIdString>    m_candidates;   // display name and sound id of each choice
    FCString               m_name;         // slots 19 to 99; empty: a generated name
};

class SystemSeTable {
public:
    enum { slotCount = 100, namedSlotCount = 19, systemSlotEnd = 30, flagMuted = 0x01 };
    // The columns of the settings list (dialog 181) and of the candidate list (dialog 182).
    enum : int {
        settingsCheckColumn,
        settingsHiddenColumn,   // left empty
        settingsIndexColumn,    // "ID": the slot index, by which a row finds its slot
        settingsIdColumn,       // "SE": the sound id
        settingsEventColumn,
        settingsCandidateColumn,
        settingsColumnCount
    };
    enum : int { candidateIdColumn, candidateNameColumn, candidateColumnCount };
    // Cell backgrounds.
    enum : unsigned long {
        choosableBackground = 0x80F0F0,   // the rows of a slot with two or more candidates
        currentBackground = 0x80C0F0,     // the slot's current candidate in dialog 182
        changedBackground = 0x00F0F0,     // an id chosen in dialog 182
    };

    // Out-of-range indices change nothing. Only bit 0 of a slot's flags is touched.
    void setMuted(int index, bool muted);
    void setAllMuted(bool muted);
    bool isUsed(int index) const { return index >= 0 && index < slotCount && m_slots[index].m_soundId >= 0; }

    // "index,flags,id" items joined by ";"; a number that is missing or unreadable is 0,
    // items outside 0 to 99 are ignored, a negative id frees its slot, slots not mentioned
    // keep their values, and a later item for a slot wins.
    void parse(const FCString& value);
    void format(FCString& out) const;   // the used slots, ascending

    // Becomes a copy of the source whose texts are this module's own.
    void copyFrom(const SystemSeTable& source);
    // Takes the player's choices: a slot whose mute bit or id differs between before and
    // after gets after's, and everything else keeps what it holds now.
    void takeChoices(const SystemSeTable& before, const SystemSeTable& after);

    // The event's display name: the fixed names of slots 0 to 18, else the slot's own name
    // or a generated one.
    void eventName(int index, FCString& out) const;
    // The text of the slot's first candidate with that id; null when none or empty.
    static const char* nameOfId(const SystemSeSlot& slot, int id);

    // The settings list: one row per used slot, checked when the slot plays. The caller
    // ignores the list's check notices while this runs.
    void fillSettingsList(UxListViewControl& list) const;
    static void fillCandidateList(const SystemSeSlot& slot, UxListViewControl& list);
    // The slot a settings row shows, read from its "ID" cell; -1 for a row of no used slot.
    int slotOfRow(const UxListViewControl& list, int row) const;

    SystemSeSlot m_slots[slotCount];
};
template<> struct LayoutCheck<SystemSeSlot> {
    LAYOUT_SIZE(SystemSeSlot, 32);
    LAYOUT_OFFSET(SystemSeSlot, m_soundId, 4);
    LAYOUT_OFFSET(SystemSeSlot, m_candidates, 8);
    LAYOUT_OFFSET(SystemSeSlot, m_name, 20);
};
template<> struct LayoutCheck<SystemSeTable> {
    LAYOUT_SIZE(SystemSeTable, 3200);
};
