// The process's counters, read from inside it; see ProcessCounters.h.

#include "soak/common/ProcessCounters.h"

#include "soak/common/HeapUsage.h"

#include "core/Win32.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <vector>

namespace soak {

namespace {

// SystemHandleInformation of NtQuerySystemInformation: every open handle of the system.
struct SystemHandleEntry {
    USHORT processId;
    USHORT creatorBackTrace;
    UCHAR objectType;
    UCHAR attributes;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
};
struct SystemHandleList {
    ULONG count;
    SystemHandleEntry entries[1];
};
const int systemHandleInformation = 16;
const LONG statusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

unsigned listedHandles()
{
    using Query = LONG(WINAPI*)(int, PVOID, ULONG, PULONG);
    static const auto query =
        reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr)
        return 0;
    std::vector<char> buffer(1 << 20);
    ULONG length = 0;
    LONG status;
    while ((status = query(systemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length))
        == statusInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status < 0)
        return 0;
    const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
    const USHORT self = static_cast<USHORT>(GetCurrentProcessId());
    unsigned count = 0;
    for (ULONG i = 0; i < list->count; ++i)
        count += list->entries[i].processId == self;
    return count;
}

unsigned handleCount()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0)
        return count;
    return listedHandles();
}

// Wine keeps a process's GDI objects in a table of 65536 slots; a handle whose high word is
// 0 names its slot whatever the generation, so each live slot answers GetObjectType.
unsigned gdiObjects()
{
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    unsigned count = 0;
    for (UINT_PTR slot = 1; slot < 0x10000; ++slot)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0;
    return count;
}

// USER handles are 0x20 + 2 x slot, the high word free in the same way; a slot that holds
// a window of this process or a menu of this process is counted.
unsigned userObjects()
{
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))
        return count;
    const DWORD self = GetCurrentProcessId();
    unsigned count = 0;
    for (UINT_PTR slot = 0; slot < 0x7FF0; ++slot) {
        const UINT_PTR handle = 0x20 + 2 * slot;
        DWORD owner = 0;
        HWND window = reinterpret_cast<HWND>(handle);
        if (IsWindow(window))
            count += GetWindowThreadProcessId(window, &owner) != 0 && owner == self;
        else
            count += IsMenu(reinterpret_cast<HMENU>(handle)) != 0;
    }
    return count;
}

unsigned threadCount()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    const DWORD self = GetCurrentProcessId();
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    unsigned count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == self;
    CloseHandle(snapshot);
    return count;
}

uint64_t privateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
        return 0;
    return memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
}

} // namespace

ProcessCounters readProcessCounters()
{
    ProcessCounters counters = {};
    counters.privateBytes = privateBytes();
    counters.heapBytes = heapBytesInUse();
    counters.handles = handleCount();
    counters.gdiObjects = gdiObjects();
    counters.userObjects = userObjects();
    counters.threads = threadCount();
    return counters;
}

} // namespace soak
