// FCOasys: the marks of the notices that carry nothing but their number. Another program
// can post 0x4BD to the client window or 0x464 to the window thread as well as the host's
// own senders can, and a receiver that took its word would freeze the main window or free
// the scenario's windows under it; so the sender marks the host first and the receiver
// looks. The host's layout is fixed, so the marks live in a table of their own.
//
// The senders and receivers are the engine's own threads (the scenario thread's end, the
// destructor, the window thread, the client window), never a scenario DLL's copy of this
// code, so a table of the program's is what they share.

#include "engine/host/FCOasys.h"

#include "core/threads/FCCriticalSection.h"

namespace {

// A program holds one host at a time, a test program a few; a host forgets its marks when
// it goes.
const int markedHostCapacity = 32;

struct HostMarks {
    const FCOasys* m_host;   // null: a free entry
    unsigned m_notices;      // FCOasys::Notice bits
};

struct MarkTable {
    FCCriticalSection m_lock;   // guards m_entries
    HostMarks m_entries[markedHostCapacity] = {};

    HostMarks* find(const FCOasys* host)
    {
        for (HostMarks& entry : m_entries) {
            if (entry.m_host == host)
                return &entry;
        }
        return nullptr;
    }
};

MarkTable& markTable()
{
    static MarkTable table;
    return table;
}

unsigned bitOf(FCOasys::Notice notice)
{
    return static_cast<unsigned>(notice);
}

} // namespace

void FCOasys::setMark(Notice notice, bool marked)
{
    MarkTable& table = markTable();
    FCCriticalSectionLock lock(table.m_lock);
    HostMarks* entry = table.find(this);
    if (entry == nullptr && marked) {
        entry = table.find(nullptr);
        if (entry == nullptr)
            return;
        entry->m_host = this;
        entry->m_notices = 0;
    }
    if (entry == nullptr)
        return;
    if (marked)
        entry->m_notices |= bitOf(notice);
    else
        entry->m_notices &= ~bitOf(notice);
}

bool FCOasys::isMarked(Notice notice) const
{
    MarkTable& table = markTable();
    FCCriticalSectionLock lock(table.m_lock);
    const HostMarks* entry = table.find(this);
    return entry != nullptr && (entry->m_notices & bitOf(notice)) != 0;
}

void FCOasys::forgetMarks()
{
    MarkTable& table = markTable();
    FCCriticalSectionLock lock(table.m_lock);
    if (HostMarks* entry = table.find(this))
        *entry = HostMarks {};
}
