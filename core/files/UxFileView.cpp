#include "core/files/UxFileView.h"

#include "core/Diagnostic.h"

#include <cstdint>

namespace {

DWORD allocationGranularity()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwAllocationGranularity;
}

} // namespace

UxFileView::UxFileView(FCFile& file, const char* where)
    : m_file(file), m_start(file.position()), m_mapping(nullptr), m_view(nullptr), m_data(nullptr), m_size(0)
{
    const long long rest = file.bytesLeft();
    if (rest <= 0)
        return;
    const long long viewStart = m_start - m_start % allocationGranularity();
    const long long viewBytes = m_start - viewStart + rest;
    if (static_cast<unsigned long long>(viewBytes) > SIZE_MAX)
        throw CannotReadException(where, file.name().text());
    m_mapping = CreateFileMappingA(file.handle(), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (m_mapping != nullptr)
        m_view = MapViewOfFile(m_mapping, FILE_MAP_READ, static_cast<DWORD>(viewStart >> 32),
            static_cast<DWORD>(viewStart & 0xFFFFFFFF), static_cast<SIZE_T>(viewBytes));
    if (m_view == nullptr) {
        if (m_mapping != nullptr)
            CloseHandle(m_mapping);
        throw CannotReadException(where, file.name().text());
    }
    m_data = static_cast<const uint8_t*>(m_view) + (m_start - viewStart);
    m_size = static_cast<size_t>(rest);
}

UxFileView::~UxFileView()
{
    if (m_view != nullptr)
        UnmapViewOfFile(m_view);
    if (m_mapping != nullptr)
        CloseHandle(m_mapping);
}

void UxFileView::take(size_t bytes)
{
    m_file.seek(m_start + static_cast<long long>(bytes < m_size ? bytes : m_size));
}
