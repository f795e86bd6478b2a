#pragma once
// The cursor of a window. Only a cursor loaded from a file belongs to this object and is
// destroyed by it; resource and system cursors are shared and never destroyed.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCCursor {
public:
    FCCursor();
    ~FCCursor();
    FCCursor(const FCCursor&) = delete;
    FCCursor& operator=(const FCCursor&) = delete;

    // A pointer above 0xFFFF is a resource or file name, a smaller value a cursor id (0 is
    // the arrow). Whatever cannot be loaded leaves the arrow.
    void load(const char* nameOrId);
    BOOL destroy();
    // Takes another cursor's handle without owning it; the other object stays the owner.
    void share(const FCCursor& other);

    HCURSOR getHandle() const { return m_handle; }
    bool ownsHandle() const { return m_ownedByFile != 0; }

private:
    void store(HCURSOR handle, int ownedByFile);

    int m_ownedByFile;   // 1 when the cursor came from a file and is destroyed here
    HCURSOR m_handle;    // owned only when m_ownedByFile is set

    friend struct LayoutCheck<FCCursor>;
};
template<> struct LayoutCheck<FCCursor> {
    LAYOUT_SIZE(FCCursor, 8);
    LAYOUT_OFFSET(FCCursor, m_ownedByFile, 0);
    LAYOUT_OFFSET(FCCursor, m_handle, 4);
};
