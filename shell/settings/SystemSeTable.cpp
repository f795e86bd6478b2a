/*
 * Keeps the mute bit and chosen sound of each event slot, converts them to and from the stored
 * text, and finds the names to display. format writes what parse reads, leaving out free slots.
 * copyFrom duplicates a whole table, while takeChoices merges in only what changed between two
 * tables.
 */
#include "shell/settings/SystemSeTable.h"

#include "shell/forms/SystemSeForm.h"

namespace {

const char* const namedEvents[SystemSeTable::namedSlotCount] = {
    "システム通知",
    "プロパティを開く",
    "クイックセーブ通知",
    "セーブ画面を開く",
    "ロード画面を開く",
    "コンフィグ画面を開く",
    "一覧履歴表表示を開く",
    "ヘルプ画面を開く",
    "タイトルに戻る：確認時",
    "ゲーム終了：確認時",
    "セーブの上書き確認時",
    "実際にセーブされる直前",
    "実際にロードされる直前",
    "タイトルに戻る：確定時",
    "ゲーム終了：確定時",
    "スキップ：開始",
    "スキップ：停止",
    "オート：開始",
    "オート：停止",
};

} // namespace

void SystemSeTable::setMuted(int index, bool muted)
{
    if (index < 0 || index >= slotCount)
        return;
    unsigned& flags = m_slots[index].m_flags;
    // The other bits survive both ways: flags of 6 become 7 when muted and 6 again when not.
    flags = muted ? flags | flagMuted : flags & ~static_cast<unsigned>(flagMuted);
}

void SystemSeTable::setAllMuted(bool muted)
{
    for (int index = 0; index < slotCount; ++index)
        setMuted(index, muted);
}

void SystemSeTable::parse(const FCString& value)
{
    for (const SystemSeItem& item : readSystemSeItems(value.text(), static_cast<size_t>(value.length()))) {
        if (item.index < 0 || item.index >= slotCount)
            continue;
        // Unlike setMuted, this replaces all the flag bits: "3,1,25" leaves slot 3 with flags 1
        // and sound 25.
        m_slots[item.index].m_flags = item.flags;
        m_slots[item.index].m_soundId = item.soundId;
    }
}

void SystemSeTable::format(FCString& out) const
{
    out.empty();
    for (int index = 0; index < slotCount; ++index) {
        const SystemSeSlot& slot = m_slots[index];
        if (slot.m_soundId < 0)
            continue;
        // The separator goes before every item but the first, so skipped slots leave no stray one:
        // "0,0,12;4,1,7".
        if (out.length() != 0)
            out.append(";");
        out.appendInt(index);
        out.append(",");
        out.appendUnsigned(slot.m_flags);
        out.append(",");
        out.appendInt(slot.m_soundId);
    }
}

void SystemSeTable::copyFrom(const SystemSeTable& source)
{
    for (int index = 0; index < slotCount; ++index) {
        SystemSeSlot& slot = m_slots[index];
        const SystemSeSlot& from = source.m_slots[index];
        slot.m_flags = from.m_flags;
        slot.m_soundId = from.m_soundId;
        slot.m_name = FCString(from.m_name.text());
        // The source must be a different table, because its candidates are read only after this
        // list has been emptied.
        slot.m_candidates.removeAll();
        FCNListIterator<FCIdString> candidates(from.m_candidates);
        while (const FCIdString* candidate = candidates.next())
            slot.m_candidates.add(FCIdString(candidate->text(), candidate->id()));
    }
}

void SystemSeTable::takeChoices(const SystemSeTable& before, const SystemSeTable& after)
{
    for (int index = 0; index < slotCount; ++index) {
        const SystemSeSlot& was = before.m_slots[index];
        const SystemSeSlot& chosen = after.m_slots[index];
        // The exclusive or leaves the bits that differ and the mask keeps only the mute bit: 5
        // against 4 is a change, 6 against 4 is not.
        if (((chosen.m_flags ^ was.m_flags) & flagMuted) != 0)
            setMuted(index, (chosen.m_flags & flagMuted) != 0);
        if (chosen.m_soundId != was.m_soundId)
            m_slots[index].m_soundId = chosen.m_soundId;
    }
}

void SystemSeTable::eventName(int index, FCString& out) const
{
    out.empty();
    if (index < 0 || index >= slotCount)
        return;
    if (index < namedSlotCount) {
        out = namedEvents[index];
    } else if (m_slots[index].m_name.length() != 0) {
        out = m_slots[index].m_name;
    } else {
        // The index makes generated names distinct: an unnamed slot 29 gets the system prefix and
        // "29", slot 30 the user prefix and "30".
        out = index < systemSlotEnd ? "システム定義 " : "ユーザー定義 ";
        out.appendInt(index);
    }
}

const char* SystemSeTable::nameOfId(const SystemSeSlot& slot, int id)
{
    FCNListIterator<FCIdString> candidates(slot.m_candidates);
    while (const FCIdString* candidate = candidates.next()) {
        // The first candidate with the id decides; if its text is empty, later ones with the same
        // id are not tried.
        if (candidate->id() == id)
            return candidate->length() != 0 ? candidate->text() : nullptr;
    }
    return nullptr;
}
