/*
 * Asks a list view for the position of each icon, one message at a time, through an area that both
 * processes can reach. LVM_GETITEMPOSITION carries a bare pointer that Windows doesn't translate
 * between processes, so the address sent must be valid in the list view's process. Both ways have
 * every answer written to the start of the area, so each position is copied to out before the next
 * message. The caller provides room for count points in out.
 */
#include "shell/display/DesktopIconTransfer.h"

#include <commctrl.h>

namespace {

const char mappingName[] = "memTelvaneInfoDesertTemp";

class HandleHolder {
public:
    explicit HandleHolder(HANDLE handle) : m_handle(handle) {}
    ~HandleHolder()
    {
        if (m_handle != nullptr)
            CloseHandle(m_handle);
    }
    HandleHolder(const HandleHolder&) = delete;
    HandleHolder& operator=(const HandleHolder&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;   // owned
};

} // namespace

DWORD desktopicons::transferBytes(int count)
{
    // Eight bytes for each POINT and eight more, but at least 4096: 511 icons give exactly 4096,
    // 512 give 4104.
    DWORD bytes = 8 * static_cast<DWORD>(count) + 8;
    return bytes > 4096 ? bytes : 4096;
}

bool desktopicons::readThroughMapping(HWND listView, POINT* out, int count, FCString& failure)
{
    const DWORD bytes = transferBytes(count);
    HANDLE created = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes, mappingName);
    // A mapping of that name that some other program holds is not ours to write into.
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    // An existing name still yields a valid handle, so only the error code tells that case apart;
    // the holder closes the handle on every return.
    HandleHolder mapping(created);
    if (created == nullptr || existed) {
        failure = "アイコン位置保存用のメモリがマップできません。\n";
        if (existed) {
            failure.append("指定された名称は、すでに存在しています。");
        } else {
            failure.append("SIZE:");
            failure.appendInt(static_cast<int>(bytes));
            failure.append("\nNAME:");
            failure.append(mappingName);
        }
        return false;
    }
    void* view = MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (view == nullptr) {
        DWORD error = GetLastError();
        failure = "アイコン位置保存用のメモリを確保できません。\nERROR CODE:0x";
        failure.appendUnsigned(error, 16, 8, '0');
        return false;
    }
    const POINT* area = static_cast<const POINT*>(view);
    for (int item = 0; item < count; ++item) {
        // Windows 9x maps a shared view at the same address in every process, so the view's own
        // address serves the list view.
        SendMessageA(listView, LVM_GETITEMPOSITION, item, reinterpret_cast<LPARAM>(view));
        out[item] = area[0];
    }
    UnmapViewOfFile(view);
    return true;
}

bool desktopicons::readThroughProcessMemory(HWND listView, POINT* out, int count)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(listView, &processId);
    HandleHolder process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (process.get() == nullptr)
        return false;
    void* area = VirtualAllocEx(process.get(), nullptr, transferBytes(count), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (area == nullptr)
        return false;
    bool read = true;
    for (int item = 0; item < count && read; ++item) {
        SendMessageA(listView, LVM_GETITEMPOSITION, item, reinterpret_cast<LPARAM>(area));
        SIZE_T bytes = 0;
        read = ReadProcessMemory(process.get(), area, &out[item], sizeof out[item], &bytes) && bytes == sizeof out[item];
    }
    // MEM_RELEASE demands a size of 0 and frees the whole reservation.
    VirtualFreeEx(process.get(), area, 0, MEM_RELEASE);
    return read;
}
