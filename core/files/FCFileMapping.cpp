/*
 * Keeps one file mapping and at most one view of it. open() creates the mapping, records the size
 * and maps a first window; map() then answers from the current view when the request lies inside
 * it, and otherwise replaces the view. Pointers from an earlier map() therefore end with the next
 * remap, mapAll(), unmap() or close().
 */
#include "core/files/FCFileMapping.h"

#include "core/files/FCPathName.h"

FCFileMapping::FCFileMapping()
    : m_mapping(nullptr)
    , m_view(nullptr)
    , m_viewAccess(FILE_MAP_READ)
    , m_granularity(65536)
    , m_windowUnit(1)
    , m_sizeLow(0)
    , m_sizeHigh(0)
    , m_viewStart(0)
    , m_viewLength(0)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // map() divides by the granularity, so the preset value stays if the system reports 0.
    if (system.dwAllocationGranularity != 0)
        m_granularity = system.dwAllocationGranularity;
}

FCFileMapping::~FCFileMapping()
{
    close();
}

bool FCFileMapping::open(const char* path)
{
    return open(path, PAGE_READONLY);
}

bool FCFileMapping::open(const char* path, DWORD pageProtection)
{
    close();
    m_windowUnit = 1;
    bool writable = (pageProtection & (PAGE_READWRITE | PAGE_WRITECOPY)) != 0;
    m_viewAccess = writable ? FILE_MAP_ALL_ACCESS : FILE_MAP_READ;
    FCPathName resolved(path);
    // A writable mapping takes the file exclusively and creates it if missing; a read-only one
    // needs an existing file and lets others read it.
    HANDLE file = writable
        ? CreateFileA(resolved.text(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
        : CreateFileA(resolved.text(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD sizeHigh = 0;
    DWORD sizeLow = GetFileSize(file, &sizeHigh);
    // The mapping keeps the file open on its own.
    m_mapping = CreateFileMappingA(file, nullptr, pageProtection, 0, 0, nullptr);
    CloseHandle(file);
    if (m_mapping == nullptr)
        return false;
    m_sizeLow = sizeLow;
    m_sizeHigh = sizeHigh;
    // The sizes must be stored before this, since map() checks against them. A file of 100 bytes
    // gets a 100-byte window, a larger one a single granule.
    ULONGLONG firstWindow = fileSize64() < m_granularity ? fileSize64() : m_granularity;
    map(0, static_cast<DWORD>(firstWindow));
    return true;
}

void FCFileMapping::setWindowSize(DWORD bytes)
{
    m_windowUnit = bytes < 1 ? 1 : bytes;
}

BYTE* FCFileMapping::map(DWORD offset, DWORD length, DWORD offsetHigh)
{
    ULONGLONG size = fileSize64();
    ULONGLONG from = (static_cast<ULONGLONG>(offsetHigh) << 32) | offset;
    if (m_mapping == nullptr || from >= size)
        return nullptr;
    ULONGLONG wanted = length;
    // Computed in 64 bits so the sum cannot wrap. In a file of 1000 bytes, offset 900 with length
    // 200 is cut to 100.
    if (from + wanted > size)
        wanted = size - from;
    // The whole request must lie in the view. With a view of 65536 bytes at 65536, offset 70000
    // and length 100 are answered with m_view + 4464.
    if (m_view != nullptr && offsetHigh == 0 && m_viewLength != 0 && offset >= m_viewStart
        && from + wanted <= static_cast<ULONGLONG>(m_viewStart) + m_viewLength)
        return m_view + (offset - m_viewStart);

    unmap();
    // Windows maps only from multiples of the granularity. For offset 70000, length 100 and
    // granularity 65536, the view starts at 65536, intoView is 4464 and 4564 bytes are needed.
    DWORD intoView = static_cast<DWORD>(from % m_granularity);
    ULONGLONG start = from - intoView;
    ULONGLONG viewLength = wanted + intoView;
    if (m_windowUnit > 1) {
        // Goes to the next larger multiple of the unit: with a unit of 10000, 4564 becomes 10000
        // and exactly 20000 becomes 30000. The cut below keeps the view within the file.
        viewLength = static_cast<ULONGLONG>(m_windowUnit) * (viewLength / m_windowUnit + 1);
        if (start + viewLength > size)
            viewLength = size - start;
    }
    // A view of 4 GB or more is beyond a 32-bit address space anyway.
    if (viewLength > 0xFFFFFFFFull)
        return nullptr;
    void* view = MapViewOfFile(m_mapping, m_viewAccess, static_cast<DWORD>(start >> 32), static_cast<DWORD>(start),
        static_cast<SIZE_T>(viewLength));
    if (view == nullptr)
        return nullptr;
    m_view = static_cast<BYTE*>(view);
    m_viewStart = static_cast<DWORD>(start);
    // m_viewStart keeps only the low half of the offset, so a high view could pass for a low one;
    // length 0 rules out its reuse.
    m_viewLength = offsetHigh == 0 ? static_cast<DWORD>(viewLength) : 0;
    return m_view + intoView;
}

BYTE* FCFileMapping::mapAll()
{
    if (m_mapping == nullptr)
        return nullptr;
    unmap();
    // A length of 0 asks for everything from the offset to the end of the mapping.
    m_view = static_cast<BYTE*>(MapViewOfFile(m_mapping, m_viewAccess, 0, 0, 0));
    if (m_view != nullptr)
        m_viewLength = m_sizeLow;
    return m_view;
}

void FCFileMapping::unmap()
{
    if (m_view != nullptr)
        UnmapViewOfFile(m_view);
    m_view = nullptr;
    m_viewStart = 0;
    m_viewLength = 0;
}

BOOL FCFileMapping::close()
{
    unmap();
    if (m_mapping == nullptr)
        return FALSE;
    BOOL closed = CloseHandle(m_mapping);
    m_mapping = nullptr;
    // With the sizes at 0, fileSize() no longer reports the closed file.
    m_sizeLow = 0;
    m_sizeHigh = 0;
    return closed;
}
