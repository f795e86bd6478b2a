/*
 * Walks the files of one drop: attach reads count and point, next copies one name per call, finish
 * releases the drop.
 */
#include "core/window/FCDropFiles.h"

FCDropFiles::FCDropFiles()
    : m_drop(nullptr), m_count(0), m_nextIndex(0), m_name(), m_point()
{
}

FCDropFiles::~FCDropFiles()
{
    finish();
}

BOOL FCDropFiles::attach(HDROP drop)
{
    finish();
    m_drop = drop;
    m_nextIndex = 0;
    m_count = static_cast<int>(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0));
    return DragQueryPoint(drop, &m_point);
}

const char* FCDropFiles::next()
{
    if (m_drop == nullptr || m_nextIndex >= m_count)
        return nullptr;
    m_name[0] = '\0';
    DragQueryFileA(m_drop, static_cast<UINT>(m_nextIndex), m_name, sizeof m_name);
    ++m_nextIndex;
    // Points into the object's own buffer, so the next call overwrites the name.
    return m_name;
}

void FCDropFiles::finish()
{
    if (m_drop != nullptr)
        DragFinish(m_drop);
    m_drop = nullptr;
}
