/*
 * Loads a cursor by name, id or file and tracks whether the handle must be destroyed. Each
 * replacement goes through destroy and then store, which keeps the handle and its ownership flag
 * in step.
 */
#include "core/window/FCCursor.h"

namespace {

bool isSystemCursorId(UINT_PTR id)
{
    return (id >= 0x7F00 && id <= 0x7F04) || (id >= 0x7F80 && id <= 0x7F86) || id == 0x7F88 || id == 0x7F8A;
}

} // namespace

FCCursor::FCCursor()
    : m_ownedByFile(0), m_handle(nullptr)
{
}

FCCursor::~FCCursor()
{
    destroy();
}

void FCCursor::load(const char* nameOrId)
{
    const UINT_PTR value = reinterpret_cast<UINT_PTR>(nameOrId);
    HINSTANCE module = GetModuleHandleA(nullptr);
    HCURSOR loaded = nullptr;
    int ownedByFile = 0;
    if (value > 0xFFFF) {
        loaded = LoadCursorA(module, nameOrId);
        // The module's resources are tried first, then the same string as a file path; only the
        // second way yields a cursor to destroy.
        if (loaded == nullptr) {
            loaded = LoadCursorFromFileA(nameOrId);
            ownedByFile = loaded != nullptr ? 1 : 0;
        }
    } else if (value == 0) {
        loaded = LoadCursorA(nullptr, IDC_ARROW);
    } else if (isSystemCursorId(value)) {
        loaded = LoadCursorA(nullptr, nameOrId);
    } else {
        loaded = LoadCursorA(module, nameOrId);
    }
    // Must precede store, which overwrites the handle and would leak an owned cursor.
    destroy();
    if (loaded == nullptr) {
        loaded = LoadCursorA(nullptr, IDC_ARROW);
        ownedByFile = 0;
    }
    store(loaded, ownedByFile);
}

BOOL FCCursor::destroy()
{
    if (m_ownedByFile == 0 || m_handle == nullptr)
        return 0;
    BOOL destroyed = DestroyCursor(m_handle);
    store(nullptr, 0);
    return destroyed;
}

void FCCursor::share(const FCCursor& other)
{
    // Sharing with itself would destroy an owned cursor and then store the emptied handle.
    if (&other == this)
        return;
    destroy();
    // The borrowed handle is valid only as long as the other object keeps its cursor.
    store(other.m_handle, 0);
}

void FCCursor::store(HCURSOR handle, int ownedByFile)
{
    m_handle = handle;
    m_ownedByFile = ownedByFile;
}
