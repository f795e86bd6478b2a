#include "shell/settings/SystemSeTable.h"

void SystemSeTable::parse(const FCString& value)
{
    FCString items = value;
    items.seek(0, 0);
    FCString item;
    while (items.nextField(item, ";", false, nullptr) != 0) {
        if (item.length() == 0)
            continue;
        item.seek(0, 0);
        FCString fields[3];
        item.split(fields, 3, ",", false, true, nullptr);
        int index = fields[0].toInt(false);
        if (index < 0 || index >= slotCount)
            continue;
        m_slots[index].m_flags = static_cast<unsigned>(fields[1].toUnsigned(false));
        m_slots[index].m_soundId = fields[2].toInt(false);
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
