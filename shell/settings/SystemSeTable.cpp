#include "shell/settings/SystemSeTable.h"

#include "shell/forms/SystemSeForm.h"

void SystemSeTable::parse(const FCString& value)
{
    for (const SystemSeItem& item : readSystemSeItems(value.text(), static_cast<size_t>(value.length()))) {
        if (item.index < 0 || item.index >= slotCount)
            continue;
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
        if (out.length() != 0)
            out.append(";");
        out.appendInt(index);
        out.append(",");
        out.appendUnsigned(slot.m_flags);
        out.append(",");
        out.appendInt(slot.m_soundId);
    }
}
