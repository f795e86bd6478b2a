/*
 * Turns a name into an absolute path held in m_path, then splits or edits that text. The set
 * methods choose by the first two characters: "%:" puts in the CD-ROM drive, a leading "\\" or a
 * colon in second place is stored as given, and other names are appended to the current directory.
 * Shell and Windows folders found by setFolder go through set as well. Searches for a backslash
 * step with CharNextA, because the second byte of a Shift-JIS character can have the same value.
 * The free functions at the end build on the class, createDirectories asking fileExists about one
 * piece of the path at a time.
 */
#include "core/files/FCPathName.h"

#include "core/system/UxDriveInfo.h"

#include <shlobj.h>

#include <atomic>

namespace {

// The start of the last character of a Shift-JIS text; null for an empty one.
const char* lastCharacter(const char* text)
{
    const char* last = nullptr;
    for (const char* p = text; *p != 0; p = CharNextA(p))
        last = p;
    return last;
}

// The last `wanted` character from `from` on (never a trail byte); null when none.
const char* lastOf(const char* from, char wanted)
{
    const char* found = nullptr;
    for (const char* p = from; *p != 0; p = CharNextA(p))
        if (*p == wanted)
            found = p;
    return found;
}

// An id in one of the gaps, such as 10 or 15, matches no later branch of setFolder either, so the
// path stays empty.
bool isShellFolderId(int id)
{
    return (id >= 0 && id <= 9) || (id >= 11 && id <= 14) || id == 16 || (id >= 19 && id <= 40) || id == 43
        || (id >= 45 && id <= 49) || (id >= 53 && id <= 56) || id == 59 || id == 61;
}

// A folder the shell knows by CSIDL number; false for a virtual or unknown one.
bool shellFolderPath(int id, char (&path)[MAX_PATH])
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, id, &items)) || items == nullptr)
        return false;
    bool found = SHGetPathFromIDListA(items, path) != FALSE && path[0] != 0;
    // The item list is owned by the caller and has to go back through the shell's allocator, also
    // when the conversion to a path failed.
    IMalloc* shellAllocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&shellAllocator))) {
        shellAllocator->Free(items);
        shellAllocator->Release();
    }
    return found;
}

std::atomic<char> g_cdromLetter{0};   // 0 until a CD-ROM drive was found

} // namespace

FCPathName::FCPathName()
    : m_path(512)
{
    // A virtual call in a constructor reaches this class's own version, never an override in a
    // derived class.
    create();
}

void FCPathName::clear()
{
    m_path.empty();
}

FCPathName::FCPathName(const char* text)
    : m_path(512)
{
    set(text);
}

FCPathName::FCPathName(int folderId)
    : m_path(512)
{
    setFolder(folderId);
}

FCPathName::~FCPathName() = default;

// The other path's text is appended unexamined: unlike in set, a drive or "%:" at its start gets
// no special treatment.
void FCPathName::setInCurrentDir(const FCPathName& other)
{
    FCString relative = other.m_path;   // other may be this path
    if (takeCurrentDirectory())
        m_path.append(relative);
}

void FCPathName::set(const FCString& text)
{
    set(text.text());
}

void FCPathName::set(const char* text)
{
    if (text == nullptr) {
        create();
        return;
    }
    FCString given(text);   // text may point into this path
    const char* name = given.text();
    // With the CD-ROM in E:, "%:\a\b.avi" becomes "E:\a\b.avi"; when no drive is found only
    // "\a\b.avi" is left.
    if (name[0] == '%' && name[1] == ':') {
        FCString drive = findCdromDrive();
        drive.append(name + 2);
        m_path.create(256, drive.text());
    } else if ((name[0] == '\\' && name[1] == '\\') || (name[0] != 0 && name[1] == ':')) {
        m_path.create(256, name);
    } else if (takeCurrentDirectory()) {
        // An empty name appends nothing, which gives the current directory itself.
        m_path.append(name);
    }
}

void FCPathName::setFolder(int folderId, bool trailingBackslash)
{
    // Emptied first, so that each early return below leaves an empty path and not the former one.
    m_path.create(256, "");
    char folder[MAX_PATH] = {};
    if (isShellFolderId(folderId)) {
        // A virtual folder has no path: it stays empty rather than falling back anywhere.
        if (!shellFolderPath(folderId, folder))
            return;
        set(folder);
        if (trailingBackslash)
            addBackslash();
    } else if (folderId == programFile || folderId == programFolder) {
        char program[262] = {};
        // One byte less than the zeroed buffer is offered, so the text still ends in a zero when a
        // long name is cut.
        GetModuleFileNameA(nullptr, program, sizeof program - 1);
        m_path.create(256, program);
        if (folderId == programFolder) {
            FCString directory;
            getDirectory(directory, trailingBackslash);
            m_path.create(256, directory.text());
        }
    } else if (folderId == windowsFolder || folderId == systemFolder) {
        UINT got = folderId == windowsFolder ? GetWindowsDirectoryA(folder, MAX_PATH) : GetSystemDirectoryA(folder, MAX_PATH);
        // Both calls return 0 on failure and the size they need when the buffer is too small, so a
        // cut path is never taken over.
        if (got == 0 || got >= MAX_PATH)
            return;
        set(folder);
        if (trailingBackslash)
            addBackslash();
    } else if (folderId >= programFile && folderId <= lastOwnId) {
        create();
    }
}

void FCPathName::setFolder(int folderId)
{
    setFolder(folderId, true);
}

void FCPathName::create()
{
    takeCurrentDirectory();
}

bool FCPathName::takeCurrentDirectory()
{
    char directory[260] = {};
    DWORD got = GetCurrentDirectoryA(sizeof directory, directory);
    // The needed size comes back when the buffer is too small, hence the second test. m_path is
    // not touched on this way out.
    if (got == 0 || got >= sizeof directory) {
        FCString text("FCPathName - create()");
        text.append("でエラーが発生しました\nエラーコードは、");
        text.appendUnsigned(GetLastError());
        text.append("です");
        MessageBoxA(nullptr, text.text(), "FCString class", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
        return false;
    }
    m_path.create(256, directory);
    // Only a root such as "C:\" comes with its backslash; "C:\game" needs one before a name can be
    // appended.
    if (!endsWithBackslash(directory))
        m_path.append("\\");
    return true;
}

bool FCPathName::hasFileName()
{
    // A path of one character counts as having a file name, even a lone backslash.
    const char* text = m_path.text();
    if (text[0] == 0 || text[1] == 0)
        return true;
    return !endsWithBackslash(text);
}

void FCPathName::addBackslash()
{
    if (hasFileName())
        m_path.append("\\");
}

void FCPathName::getDirectory(FCString& out, bool withBackslash)
{
    const char* text = m_path.text();
    const char* slash = lastOf(text, '\\');
    // With the only backslash as the first character there is nothing before it to give as a
    // folder.
    if (slash == nullptr || slash == text)
        return;
    FCString directory;
    // In "C:\a\b.txt" the last backslash is at index 4: four characters give "C:\a", five give
    // "C:\a\".
    directory.append(text, static_cast<int>(slash - text) + (withBackslash ? 1 : 0));
    out = directory;
}

FCString FCPathName::fileName()
{
    const char* text = m_path.text();
    const char* slash = lastOf(text, '\\');
    return FCString(slash != nullptr ? slash + 1 : text);
}

const char* FCPathName::extensionDot() const
{
    const char* text = m_path.text();
    // The search for the dot starts after the folder part, so "C:\v1.2\readme" has no extension.
    const char* slash = lastOf(text, '\\');
    return lastOf(slash != nullptr ? slash + 1 : text, '.');
}

bool FCPathName::hasExtension(const char* extension)
{
    if (extension == nullptr || endsWithBackslash(m_path.text()))
        return false;
    const char* dot = extensionDot();
    if (dot == nullptr)
        return false;
    // Only single-byte A-Z are lowered: a trail byte in that range is part of its character.
    const char* mine = dot + 1;
    const char* theirs = extension;
    while (*mine != 0 && *theirs != 0) {
        const char* mineNext = CharNextA(mine);
        const char* theirsNext = CharNextA(theirs);
        // Both texts advance by whole characters; a single-byte and a double-byte character can
        // never be equal.
        if (mineNext - mine != theirsNext - theirs)
            return false;
        if (mineNext - mine == 1) {
            char a = *mine >= 'A' && *mine <= 'Z' ? *mine + ('a' - 'A') : *mine;
            char b = *theirs >= 'A' && *theirs <= 'Z' ? *theirs + ('a' - 'A') : *theirs;
            if (a != b)
                return false;
        } else if (mine[0] != theirs[0] || mine[1] != theirs[1]) {
            return false;
        }
        mine = mineNext;
        theirs = theirsNext;
    }
    // Both must have ended: "htm" against "html" leaves an "l" over and does not match.
    return *mine == 0 && *theirs == 0;
}

void FCPathName::setExtension(const char* extension)
{
    if (extension == nullptr || endsWithBackslash(m_path.text()))
        return;
    const char* text = m_path.text();
    const char* dot = extensionDot();
    // Put together in a string of its own, because text and dot point into m_path, which is
    // replaced at the end. With ".bak", "D:\a.b.txt" becomes "D:\a.b.bak" and "D:\a" becomes
    // "D:\a.bak".
    FCString changed;
    if (dot != nullptr)
        changed.append(text, static_cast<int>(dot - text));
    else
        changed.append(text);
    changed.append(extension);
    m_path.create(256, changed.text());
}

bool FCPathName::endsWithBackslash(const char* text)
{
    const char* last = lastCharacter(text);
    return last != nullptr && *last == '\\';
}

const char* FCPathName::rootEnd(const char* path)
{
    if (path[0] != 0 && path[1] == ':')
        return path[2] == '\\' ? path + 3 : path + 2;
    if (path[0] == '\\' && path[1] == '\\') {
        // The count starts behind the two leading backslashes: in "\\server\share\a" the first one
        // met ends the server, the second ends the share, and the result points at "a".
        int separators = 0;
        for (const char* p = path + 2; *p != 0; p = CharNextA(p))
            if (*p == '\\' && ++separators == 2)
                return p + 1;
        return path + lstrlenA(path);
    }
    return path;
}

FCString FCPathName::findCdromDrive()
{
    char letter = g_cdromLetter.load();
    // Only a letter that was found is stored, so after a failed search the next call looks again.
    if (letter == 0) {
        int index = 0;
        int drive = UxDriveInfo::nextDrive(index, DRIVE_CDROM);
        if (drive < 0)
            return FCString("");
        // The drive number counts from A: 3 gives 'D'.
        letter = static_cast<char>('A' + drive);
        g_cdromLetter.store(letter);
    }
    const char drive[3] = {letter, ':', 0};
    return FCString(drive);
}

bool fileExists(const char* path, DWORD* attributes)
{
    // Tested here because FCPathName would turn null into the current directory, which would then
    // count as found.
    if (path == nullptr)
        return false;
    FCPathName resolved(path);
    DWORD found = GetFileAttributesA(resolved.text());
    // A folder has attributes too, so it passes as existing just like a file; createDirectories
    // depends on that.
    if (found == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes != nullptr)
        *attributes = found;
    return true;
}

bool createDirectories(const char* path)
{
    FCPathName resolved(path);
    // The closing backslash lets the last folder be handled like the ones before it.
    resolved.addBackslash();
    // This points into resolved, which therefore must not change during the walk.
    const char* text = resolved.text();
    const char* pieceEnd = FCPathName::rootEnd(text);   // a root cannot be made
    bool made = false;
    while (*pieceEnd != 0) {
        // Each piece keeps its backslash: after D:\ come a\ and then b\.
        while (*pieceEnd != 0 && *pieceEnd != '\\')
            pieceEnd = CharNextA(pieceEnd);
        if (*pieceEnd == '\\')
            ++pieceEnd;
        FCString joined;
        // For "D:\a\b" the root ends at index 3, and the joined texts are "D:\a\" (5 characters)
        // and then "D:\a\b\" (7).
        joined.append(text, static_cast<int>(pieceEnd - text));
        if (!fileExists(joined.text())) {
            // Parents come before children, as CreateDirectoryA makes only one level. Folders
            // already made stay when a later one fails.
            if (!CreateDirectoryA(joined.text(), nullptr))
                return false;
            made = true;
        }
    }
    return made;
}
