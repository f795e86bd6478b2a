#pragma once
// Reads the names of one drop (WM_DROPFILES) one after another and finishes the drop.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <shellapi.h>

class FCDropFiles {
public:
    FCDropFiles();
    ~FCDropFiles();
    FCDropFiles(const FCDropFiles&) = delete;
    FCDropFiles& operator=(const FCDropFiles&) = delete;

    // Finishes the previous drop, takes this one (owned until finish) and answers
    // DragQueryPoint's result.
    BOOL attach(HDROP drop);
    const char* next();   // null when every name was read; names longer than the buffer are cut
    void finish();

    int getCount() const { return m_count; }
    const POINT& getPoint() const { return m_point; }

private:
    HDROP m_drop;          // owned from attach to finish; null when none
    int m_count;           // names in the drop
    int m_nextIndex;       // the name that next() reads
    char m_name[300];      // the name last read
    POINT m_point;         // drop point, client coordinates of the target window

    friend struct LayoutCheck<FCDropFiles>;
};
template<> struct LayoutCheck<FCDropFiles> {
    LAYOUT_SIZE(FCDropFiles, 320);
    LAYOUT_OFFSET(FCDropFiles, m_drop, 0);
    LAYOUT_OFFSET(FCDropFiles, m_count, 4);
    LAYOUT_OFFSET(FCDropFiles, m_nextIndex, 8);
    LAYOUT_OFFSET(FCDropFiles, m_name, 12);
    LAYOUT_OFFSET(FCDropFiles, m_point, 312);
};
