#include "core/threads/OwnMessages.h"

#include "core/threads/FCCriticalSection.h"
#include "core/threads/FCThread.h"

#include <new>

namespace {

struct Note {
    unsigned m_serial;     // 0: a free entry; else the order in which its last copy was noted
    unsigned m_copies;     // messages of these words on their way
    bool m_toThread;       // m_receiver is a thread id, else a window handle
    DWORD_PTR m_receiver;
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;

    bool matches(const Note& other) const
    {
        return m_toThread == other.m_toThread && m_receiver == other.m_receiver && m_message == other.m_message
            && m_wParam == other.m_wParam && m_lParam == other.m_lParam;
    }
};

// A few notes wait at a time; one whose message never arrived (its window went first) is
// the oldest when the table is full, and makes room. Copies of one message share a note,
// so that a burst of them (a held key's repeats while the receiver's thread is held) takes
// no room from the others on their way.
const int noteCapacity = 256;

class NoteTable {
public:
    void add(Note note)
    {
        FCCriticalSectionLock lock(m_lock);
        Note* place = find(note);
        if (place != nullptr) {
            ++place->m_copies;
        } else {
            place = freeOrOldest();
            *place = note;
            place->m_copies = 1;
        }
        if (++m_lastSerial == 0)
            m_lastSerial = 1;
        place->m_serial = m_lastSerial;
    }

    bool take(const Note& wanted, bool useUp)
    {
        FCCriticalSectionLock lock(m_lock);
        Note* entry = find(wanted);
        if (entry == nullptr)
            return false;
        if (useUp && --entry->m_copies == 0)
            entry->m_serial = 0;
        return true;
    }

private:
    Note* find(const Note& wanted)
    {
        for (Note& entry : m_notes) {
            if (entry.m_serial != 0 && entry.matches(wanted))
                return &entry;
        }
        return nullptr;
    }

    Note* freeOrOldest()
    {
        Note* place = &m_notes[0];
        for (Note& entry : m_notes) {
            if (entry.m_serial == 0)
                return &entry;
            if (entry.m_serial < place->m_serial)
                place = &entry;
        }
        return place;
    }

    FCCriticalSection m_lock;   // guards the notes
    Note m_notes[noteCapacity] = {};
    unsigned m_lastSerial = 0;
};

// Never destroyed: the waveOut callback and other threads may post while the program ends.
// It lies in the module's own memory, not the heap, since a scenario DLL carries its own
// copy, made anew at each of its loads, and the entry chain frees the DLL again.
NoteTable& notes()
{
    alignas(NoteTable) static unsigned char storage[sizeof(NoteTable)];
    static NoteTable* const table = new (storage) NoteTable;
    return *table;
}

Note windowNote(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Note {0, 0, false, reinterpret_cast<DWORD_PTR>(window), message, wParam, lParam};
}

Note threadNote(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Note {0, 0, true, threadId, message, wParam, lParam};
}

Note noteOf(const MSG& message)
{
    return message.hwnd != nullptr ? windowNote(message.hwnd, message.message, message.wParam, message.lParam)
                                   : threadNote(GetCurrentThreadId(), message.message, message.wParam, message.lParam);
}

// Posts with the note made first, so the receiver can never take the message before it.
template<class Posting> bool postNoted(const Note& note, Posting posting)
{
    notes().add(note);
    if (posting())
        return true;
    notes().take(note, true);
    return false;
}

} // namespace

namespace ownMessages {

bool post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return postNoted(windowNote(window, message, wParam, lParam),
        [&] { return PostMessageA(window, message, wParam, lParam) != 0; });
}

bool post(FCThread& thread, UINT message, WPARAM wParam, LPARAM lParam)
{
    return thread.isRunning() && postToThread(thread.threadId(), message, wParam, lParam);
}

bool postToThread(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    return postNoted(threadNote(threadId, message, wParam, lParam),
        [&] { return PostThreadMessageA(threadId, message, wParam, lParam) != 0; });
}

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Note note = windowNote(window, message, wParam, lParam);
    notes().add(note);
    LRESULT answer = SendMessageA(window, message, wParam, lParam);
    notes().take(note, true);
    return answer;
}

bool take(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return notes().take(windowNote(window, message, wParam, lParam), true);
}

bool take(const MSG& message)
{
    return notes().take(noteOf(message), true);
}

bool isNoted(const MSG& message)
{
    return notes().take(noteOf(message), false);
}

} // namespace ownMessages
