#include "engine/layers/PendingOutput.h"

#include "engine/layers/PaintRegion.h"

#include "core/threads/FCCriticalSection.h"

#include "core/Win32.h"

#include <new>

namespace pendingoutput {

namespace {

// The region keeps pieces that overlap as their union, never the box around them.
struct Entry {
    const FCLayerViewport* view = nullptr;   // null: a free entry
    HRGN region = nullptr;                   // owned
    bool waiting = false;                    // the region holds something
    bool requested = false;                  // a request to paint is on its way
};

// A game shows one view scaled, or a few: a viewport that finds no free entry keeps nothing,
// and its window is asked as it would be without an output window.
const int entryCapacity = 8;

class Table {
public:
    void open(const FCLayerViewport* view)
    {
        FCCriticalSectionLock lock(m_lock);
        if (find(view) != nullptr)
            return;
        for (Entry& entry : m_entries) {
            if (entry.view == nullptr) {
                if (HRGN region = CreateRectRgn(0, 0, 0, 0))
                    entry = Entry{view, region, false, false};
                return;
            }
        }
    }
    void close(const FCLayerViewport* view)
    {
        FCCriticalSectionLock lock(m_lock);
        if (Entry* entry = find(view)) {
            DeleteObject(entry->region);
            *entry = Entry();
        }
    }
    bool keep(const FCLayerViewport* view, const FCRect& rect, bool& askPaint)
    {
        askPaint = false;
        FCCriticalSectionLock lock(m_lock);
        Entry* entry = find(view);
        if (entry == nullptr)
            return false;
        if (rect.isEmpty())
            return true;
        // Without the memory for the union, everything waits: nothing asked is lost.
        HRGN piece = CreateRectRgn(rect.left(), rect.top(), rect.right(), rect.bottom());
        if (piece == nullptr || CombineRgn(entry->region, entry->region, piece, RGN_OR) == ERROR)
            SetRectRgn(entry->region, -0x8000, -0x8000, 0x7FFF, 0x7FFF);
        if (piece != nullptr)
            DeleteObject(piece);
        entry->waiting = true;
        askPaint = !entry->requested;
        entry->requested = true;
        return true;
    }
    void requestEnded(const FCLayerViewport* view)
    {
        FCCriticalSectionLock lock(m_lock);
        if (Entry* entry = find(view))
            entry->requested = false;
    }
    bool isWaiting(const FCLayerViewport* view)
    {
        FCCriticalSectionLock lock(m_lock);
        Entry* entry = find(view);
        return entry != nullptr && entry->waiting;
    }
    std::vector<FCRect> take(const FCLayerViewport* view, const FCRect& bounds)
    {
        std::vector<FCRect> rects;
        FCCriticalSectionLock lock(m_lock);
        Entry* entry = find(view);
        if (entry == nullptr || !entry->waiting)
            return rects;
        // A region that cannot be read is painted whole: nothing it held is lost.
        if (!paintregion::rectsOf(entry->region, bounds, rects))
            rects.assign(1, bounds);
        SetRectRgn(entry->region, 0, 0, 0, 0);
        entry->waiting = false;
        return rects;
    }

private:
    Entry* find(const FCLayerViewport* view)
    {
        for (Entry& entry : m_entries) {
            if (view != nullptr && entry.view == view)
                return &entry;
        }
        return nullptr;
    }

    FCCriticalSection m_lock;   // guards the entries
    Entry m_entries[entryCapacity];
};

// Never destroyed: a viewport's window thread may still paint while the program ends. It lies
// in the module's own memory, not the heap: a scenario DLL carries its own copy, made anew at
// each of its loads.
Table& table()
{
    alignas(Table) static unsigned char storage[sizeof(Table)];
    static Table* const entries = new (storage) Table;
    return *entries;
}

} // namespace

void open(const FCLayerViewport* view)
{
    table().open(view);
}

void close(const FCLayerViewport* view)
{
    table().close(view);
}

bool keep(const FCLayerViewport* view, const FCRect& rect, bool& askPaint)
{
    return table().keep(view, rect, askPaint);
}

void requestEnded(const FCLayerViewport* view)
{
    table().requestEnded(view);
}

bool isWaiting(const FCLayerViewport* view)
{
    return table().isWaiting(view);
}

std::vector<FCRect> take(const FCLayerViewport* view, const FCRect& bounds)
{
    return table().take(view, bounds);
}

} // namespace pendingoutput
