/*
 * Tries image plug-in DLLs from up to two folders until one turns the given file into a DIB. The
 * constructor fixes both search patterns; load walks them through loadFromFolder, which holds one
 * DLL at a time in m_plugIn and passes import filters on to getPicture. There isSupported is asked
 * first, then the plug-in returns two local memory handles that feed the DIB and are freed.
 * isSupported and getPicture work on whichever DLL m_plugIn holds, so one must be loaded before
 * they are called.
 */
#include "graphics/gdi/FCSusiePlugIn.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/files/FCFileEnumeration.h"
#include "core/system/FCRegistry.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/gdi/PictureRefusal.h"

#include <cstring>

namespace {

// The plug-ins' exports, with the calling convention of their interface.
using GetPluginInfoFunction = int(WINAPI*)(int infoNumber, char* buffer, int bufferBytes);
using IsSupportedFunction = int(WINAPI*)(const char* path, const void* head);
using ProgressFunction = int(WINAPI*)(int num, int denom, long data);
using GetPictureFunction = int(WINAPI*)(const char* path, long offset, unsigned flags, HLOCAL* info, HLOCAL* bits,
    ProgressFunction progress, long data);

constexpr const char* kRegistryKey = "Software\\Borimaso\\Susie\\Plug-in";
constexpr const char* kPattern = "*.spi";
constexpr DWORD kHeadBytes = 2048;
constexpr int kNoFolder = -1;   // an unknown folder id: setFolder leaves the path empty

// Plug-ins are loaded by full path only: a drive and a backslash, or a network share.
bool isFullPath(const char* path)
{
    // "C:\Plug" and "\\server\share" pass; "C:Plug" and "Plug" do not. Each test stops at the
    // first mismatch, so a short text is not read past its terminator.
    return (path[0] != 0 && path[1] == ':' && path[2] == '\\') || (path[0] == '\\' && path[1] == '\\');
}

void freeHandle(HLOCAL& handle)
{
    if (handle == nullptr)
        return;
    const UINT flags = LocalFlags(handle);
    if (flags != LMEM_INVALID_HANDLE) {
        // The low bits of the flags count the locks still held, including those getPicture took
        // with LocalLock. All are undone before LocalFree.
        for (UINT locks = flags & LMEM_LOCKCOUNT; locks > 0; --locks)
            LocalUnlock(handle);
        LocalFree(handle);
    }
    handle = nullptr;
}

} // namespace

int WINAPI susieProgress(int num, int denom, long data)
{
    (void)data;
    return num == denom ? 1 : 0;
}

FCSusiePlugIn::FCSusiePlugIn() : m_info(nullptr), m_bits(nullptr)
{
    FCString program(FCPathName(FCPathName::programFolder).text());
    program.append(kPattern);
    m_programPattern.set(program);
    // The early returns below keep this empty path, which load reads as "no second folder".
    m_registryPattern.setFolder(kNoFolder);
    FCRegistry registry;
    if (!registry.openKey(HKEY_CURRENT_USER, kRegistryKey))
        return;
    FCString folder(registry.getString("Path").text());
    if (folder.length() == 0 || !isFullPath(folder.text()))
        return;
    // "C:\Plug" and "C:\Plug\" both become "C:\Plug\*.spi".
    if (!FCPathName::endsWithBackslash(folder.text()))
        folder.append("\\");
    folder.append(kPattern);
    m_registryPattern.set(folder);
}

FCSusiePlugIn::~FCSusiePlugIn()
{
    freeHandles();
    m_plugIn.free();
}

bool FCSusiePlugIn::load(FCFile& file, FCDib& dib)
{
    if (loadFromFolder(m_programPattern.text(), file, dib))
        return true;
    // Equal patterns would only try the same DLLs a second time.
    return m_registryPattern.path().length() != 0 && std::strcmp(m_registryPattern.text(), m_programPattern.text()) != 0
        && loadFromFolder(m_registryPattern.text(), file, dib);
}

bool FCSusiePlugIn::loadFromFolder(const char* pattern, FCFile& file, FCDib& dib)
{
    FCFileEnumeration entries;
    entries.restart(pattern);
    while (entries.next()) {
        if (entries.isFolder())
            continue;
        if (!m_plugIn.load(entries.currentPath().text()))
            continue;
        bool delivered = false;
        if (auto info = m_plugIn.getProcAs<GetPluginInfoFunction>("GetPluginInfo")) {
            // Zeroed, so an answer too short to reach the third and fourth characters fails the
            // test. "00IN" passes, "00AM" does not.
            char kind[5] = {};
            info(0, kind, sizeof kind);
            if (kind[2] == 'I' && kind[3] == 'N')
                delivered = getPicture(file, dib);
        }
        // Freed on success and failure alike, so the next file finds m_plugIn empty.
        m_plugIn.free();
        if (delivered)
            return true;
    }
    return false;
}

bool FCSusiePlugIn::isSupported(const char* path, FCFile& file)
{
    auto supported = m_plugIn.getProcAs<IsSupportedFunction>("IsSupported");
    if (supported == nullptr)
        return false;
    // The read moves the file, and the next plug-in must see the same first bytes.
    const long long position = file.position();
    char head[kHeadBytes] = {};
    file.read(head, kHeadBytes);
    const bool result = supported(path, head) != 0;
    file.seek(position);
    return result;
}

bool FCSusiePlugIn::getPicture(FCFile& file, FCDib& dib)
{
    if (m_plugIn.module() == nullptr || !file.isOpen())
        return false;
    const FCPathName path(file.name().text());
    auto picture = m_plugIn.getProcAs<GetPictureFunction>("GetPicture");
    if (!isSupported(path.text(), file) || picture == nullptr)
        return false;
    if (picture(path.text(), 0, 0, &m_info, &m_bits, susieProgress, 0) != 0)
        return false; // the handles stay for the destructor
    bool taken = false;
    // A missing handle gives a null pointer and the picture is not taken. The locks are not undone
    // here but by freeHandles.
    const void* info = m_info != nullptr ? LocalLock(m_info) : nullptr;
    const void* bits = m_bits != nullptr ? LocalLock(m_bits) : nullptr;
    if (info != nullptr && bits != nullptr) {
        // A result smaller than the picture it describes is passed over like a refusal.
        taken = acceptsPicture(file.name().text(), [&] {
            // The block sizes go along so that the DIB can check the described picture against
            // what was delivered.
            dib.create(static_cast<const BITMAPINFO*>(info), LocalSize(m_info), bits, LocalSize(m_bits));
        });
        // A refused create may leave the DIB partly set up, so it is emptied for the next plug-in.
        if (!taken)
            dib.release();
    }
    freeHandles();
    return taken;
}

void FCSusiePlugIn::freeHandles()
{
    freeHandle(m_info);
    freeHandle(m_bits);
}
