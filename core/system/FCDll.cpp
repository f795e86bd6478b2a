/*
 * Holds at most one module handle with the name it was loaded by. Both load and isLoaded resolve
 * names through FCPathName, so the same relative name leads to the same file while the start
 * folder is unchanged.
 */
#include "core/system/FCDll.h"

#include "core/files/FCPathName.h"

FCDll::FCDll()
    : m_module(nullptr)
{
}

FCDll::~FCDll()
{
    free();
}

bool FCDll::load(const char* name, DWORD flags)
{
    // The old module goes first, so a failed load leaves nothing loaded.
    free();
    if (name == nullptr || name[0] == 0)
        return false;
    FCPathName resolved(name);
    HMODULE module = LoadLibraryExA(resolved.text(), nullptr, flags);
    if (module == nullptr)
        return false;
    m_module = module;
    m_name = name;
    return true;
}

FCString FCDll::path() const
{
    char file[MAX_PATH] = {};
    if (m_module == nullptr || GetModuleFileNameA(m_module, file, sizeof file) == 0)
        return FCString();
    return FCString(file);
}

bool FCDll::isLoaded(const char* name) const
{
    if (m_module == nullptr || name == nullptr || name[0] == 0)
        return false;
    // The loader keeps the full path with its "." and ".." steps taken; so is the name here.
    char full[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(FCPathName(name).text(), sizeof full, full, nullptr);
    // When the buffer is too small, GetFullPathNameA returns the size it needs, so a length at or
    // above the buffer's size means there is no path to compare.
    return length != 0 && length < sizeof full && lstrcmpiA(full, path().text()) == 0;
}

FCString FCDll::systemPath(const char* fileName)
{
    FCString path(FCPathName(FCPathName::systemFolder).text());
    return path.append(fileName);
}

FARPROC FCDll::getProc(const char* exportName) const
{
    return m_module != nullptr ? GetProcAddress(m_module, exportName) : nullptr;
}

void FCDll::free()
{
    if (m_module == nullptr)
        return;
    FreeLibrary(m_module);
    // Reset so that a later free, such as the destructor's, does nothing.
    m_module = nullptr;
    m_name.empty();
}
