/*
 * Drives a Win32 find search one entry at a time. restart() only stores the pattern; next() pulls
 * entries through fetch(), drops unwanted dot names and marks folders in m_entry, from which
 * currentPath() then builds the full path.
 */
#include "core/files/FCFileEnumeration.h"

FCFileEnumeration::FCFileEnumeration()
    : m_currentPath(512)
    , m_search(INVALID_HANDLE_VALUE)
    , m_entry()
{
}

FCFileEnumeration::~FCFileEnumeration()
{
    close();
}

void FCFileEnumeration::restart(const char* pattern)
{
    close();
    m_pattern.set(pattern);
}

bool FCFileEnumeration::fetch()
{
    // The handle doubles as the state: without one, the search starts from the stored pattern. As
    // next() closes at the end, a further call lists the folder again.
    if (m_search != INVALID_HANDLE_VALUE)
        return FindNextFileA(m_search, &m_entry) != FALSE;
    m_search = FindFirstFileA(m_pattern.text(), &m_entry);
    return m_search != INVALID_HANDLE_VALUE;
}

bool FCFileEnumeration::next(DotNames dotNames)
{
    for (;;) {
        if (!fetch()) {
            close();
            return false;
        }
        const char* name = m_entry.cFileName;
        if (name[0] == '.') {
            bool selfOrParent = name[1] == 0 || (name[1] == '.' && name[2] == 0);
            if (dotNames == skipDotNames || selfOrParent)
                continue;
        }
        if (isFolder()) {
            size_t length = lstrlenA(name);
            // The backslash and the terminator must both fit into the fixed array; otherwise the
            // name stays unmarked.
            if (length + 1 < sizeof m_entry.cFileName) {
                m_entry.cFileName[length] = '\\';
                m_entry.cFileName[length + 1] = 0;
            }
        }
        return true;
    }
}

const FCString& FCFileEnumeration::currentPath()
{
    FCString folder;
    m_pattern.getDirectory(folder, true);
    m_currentPath.create(512, folder.text());
    m_currentPath.append(m_entry.cFileName);
    return m_currentPath;
}

void FCFileEnumeration::close()
{
    if (m_search != INVALID_HANDLE_VALUE) {
        FindClose(m_search);
        m_search = INVALID_HANDLE_VALUE;
    }
}
