/*
 * Takes the memory figures and local time at construction, refreshes only the memory figures on
 * request, and reads the resource percentages through a function looked up by name in a library.
 */
#include "core/system/FCSystemInformation.h"

#include "core/system/FCDll.h"

FCSystemInformation::FCSystemInformation()
    : m_reserved(0)
    , m_memory()
    , m_localTime()
{
    updateMemoryStatus();
    GetLocalTime(&m_localTime);
}

FCSystemInformation::~FCSystemInformation() = default;

void FCSystemInformation::updateMemoryStatus()
{
    m_memory.dwLength = sizeof m_memory;
    GlobalMemoryStatus(&m_memory);
}
static_assert(sizeof(MEMORYSTATUS) == 32, "the memory record the system fills");

bool getFreeSystemResources(int* systemPercent, int* gdiPercent, int* userPercent)
{
    // By full path: a planted copy elsewhere on the search path is never loaded.
    FCDll library;
    if (!library.load(FCDll::systemPath("rsrc32.dll").text()))
        return false;
    using Query = LONG(WINAPI*)(LONG kind);
    Query query = library.getProcAs<Query>("_MyGetFreeSystemResources32@4");
    if (query == nullptr)
        return false;
    int* places[3] = {systemPercent, gdiPercent, userPercent};
    // The query kinds 0, 1 and 2 follow the order of places; a null pointer skips its query, so a
    // caller may ask for one figure alone.
    for (int kind = 0; kind < 3; ++kind)
        if (places[kind] != nullptr)
            *places[kind] = static_cast<int>(query(kind));
    return true;
}
