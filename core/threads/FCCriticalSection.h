#pragma once
// A recursive Win32 critical section with a count of the threads that hold or wait for it.
// Every lock of the system is taken through FCCriticalSectionLock for the scope of a block.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCCriticalSection {
public:
    FCCriticalSection();
    virtual ~FCCriticalSection();

    // The count goes up before entering and down before leaving (interlocked). Prefer
    // FCCriticalSectionLock; these serve locks that outlive one block.
    void enter();
    void leave();
    // Enters only when no other thread holds it; true when entered (then leave() as after
    // enter()). A miss leaves the count as it was.
    bool tryEnter();
    long useCount() const { return m_useCount; }
    // How many times the calling thread has entered the section and not yet left it.
    long depthOnThisThread() const;

private:
    FCCriticalSection(const FCCriticalSection&) = delete;
    FCCriticalSection& operator=(const FCCriticalSection&) = delete;

    CRITICAL_SECTION m_section;   // initialised at construction, deleted at destruction
    volatile LONG m_useCount;     // threads holding or waiting; interlocked
    friend struct LayoutCheck<FCCriticalSection>;
};
template<> struct LayoutCheck<FCCriticalSection> {
    LAYOUT_SIZE(FCCriticalSection, 32);
    LAYOUT_OFFSET(FCCriticalSection, m_section, 4);
    LAYOUT_OFFSET(FCCriticalSection, m_useCount, 28);
};

class FCCriticalSectionLock {
public:
    explicit FCCriticalSectionLock(FCCriticalSection& section) : m_section(&section) { m_section->enter(); }
    // Takes over a section the caller has already entered (by tryEnter, say).
    enum Entered { alreadyEntered };
    FCCriticalSectionLock(FCCriticalSection& section, Entered) : m_section(&section) {}
    ~FCCriticalSectionLock() { m_section->leave(); }

private:
    FCCriticalSectionLock(const FCCriticalSectionLock&) = delete;
    FCCriticalSectionLock& operator=(const FCCriticalSectionLock&) = delete;

    FCCriticalSection* m_section;   // borrowed from the guarded object
    friend struct LayoutCheck<FCCriticalSectionLock>;
};
template<> struct LayoutCheck<FCCriticalSectionLock> {
    LAYOUT_SIZE(FCCriticalSectionLock, 4);
    LAYOUT_OFFSET(FCCriticalSectionLock, m_section, 0);
};
