// The file forms of FCRect (int32 left, top, right, bottom) and FCPoint (int32 x, y).

#include "core/values/FCPoint.h"
#include "core/values/FCRect.h"
#include "core/files/FileForm.h"

// The struct is written and read as raw memory, so its size fixes the file layout.
static_assert(sizeof(RECT) == 16, "RECT is the 16-byte file form");

void FCRect::write(FCFile* file) const
{
    if (isOpenFile(file))
        file->write(&m_rect, sizeof m_rect);
}

int FCRect::read(FCFile* file)
{
    if (!isOpenFile(file))
        return 0;
    // Read into a local first, so that a throw from a short read comes before m_rect is touched.
    RECT stored;
    file->readExactly(&stored, sizeof stored, "cannot read");
    m_rect = stored;
    return 1;
}

void FCPoint::write(FCFile* file) const
{
    if (!isOpenFile(file))
        return;
    // Copied out because the object itself also holds a virtual table pointer, which must not
    // reach the file.
    const int stored[2] = {m_x, m_y};
    file->write(stored, sizeof stored);
}

int FCPoint::read(FCFile* file)
{
    if (!isOpenFile(file))
        return 0;
    int stored[2];
    file->readExactly(stored, sizeof stored, "cannot read");
    m_x = stored[0];
    m_y = stored[1];
    return 1;
}
