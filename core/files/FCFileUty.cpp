/*
 * Deletes a file or a whole folder tree, asking a callback what to do about each failure. remove()
 * frames removeTree() with progress calls; removeTree() refuses roots and empty names, then
 * removeResolved() empties folders depth first and removeOne() deletes each entry. The force flag
 * travels by reference through the recursion, so a forced retry granted for one entry holds for
 * the rest of the tree. removeErrorPrompt stands in when the caller gives no callback.
 */
#include "core/files/FCFileUty.h"

#include "core/files/FCFileEnumeration.h"
#include "core/files/FCPathName.h"

#include <cstring>

namespace {

// "X:\", "X:" and "\\server\share\" would take a whole drive or share with them.
bool isRoot(const char* path)
{
    const char* end = FCPathName::rootEnd(path);
    // True when the path has a root part and nothing follows it.
    return end != path && *end == 0;
}

// A junction or symbolic link: removed itself, never descended into. Asked without the
// trailing backslash, which would make the system follow the link.
bool isLink(const char* folderPath)
{
    FCString path;
    // Drops the last character unchecked, so the path must end with a backslash: "X:\folder\" is
    // asked about as "X:\folder".
    path.append(folderPath, lstrlenA(folderPath) - 1);
    DWORD attributes = GetFileAttributesA(path.text());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a failed query would
    // count as a link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// One DeleteFile or RemoveDirectory, offered to the error callback until it succeeds or the
// callback gives up.
int removeOne(const char* path, bool folder, int& force, FCFileUty::ErrorCallback error, LPARAM user)
{
    for (;;) {
        // Inside the loop, so that a resultForceRetry answer clears the read-only attribute before
        // the next attempt.
        if (force)
            FCFileUty::clearAttributes(path, FILE_ATTRIBUTE_READONLY);
        if (folder ? RemoveDirectoryA(path) : DeleteFileA(path))
            return FCFileUty::resultRemoved;
        DWORD errorCode = GetLastError();
        DWORD flags = folder ? FCFileUty::flagFolder : FCFileUty::flagFile;
        if (force)
            flags |= FCFileUty::flagForced;
        int answer = error(flags, errorCode, path, 0, user);
        if (answer == FCFileUty::resultForceRetry)
            force = 1;
        else if (answer != FCFileUty::resultRetry)
            return answer;
    }
}

int removeResolved(const char* path, int& force, FCFileUty::ErrorCallback error, LPARAM user)
{
    // The trailing backslash alone decides between file and folder; the enumeration appends it to
    // folder names.
    if (!FCPathName::endsWithBackslash(path))
        return removeOne(path, false, force, error, user);
    if (!isLink(path)) {
        FCFileEnumeration entries;
        FCString pattern(path);
        pattern.append("*.*");
        entries.restart(pattern.text());
        // Dot-files too: a folder that keeps one could never be removed.
        while (entries.next(FCFileEnumeration::keepDotFileNames)) {
            FCString entryPath = entries.currentPath();
            // Only a stop ends the walk. After a skipped entry its siblings are still removed, and
            // removing the folder itself then fails as not empty, which goes to the callback as a
            // new question.
            if (removeResolved(entryPath.text(), force, error, user) == FCFileUty::resultStop)
                return FCFileUty::resultStop;
        }
    }
    return removeOne(path, true, force, error, user);
}

} // namespace

namespace FCFileUty {

bool remove(const char* path, int force, ProgressCallback progress, ErrorCallback error, LPARAM user)
{
    if (progress != nullptr)
        progress(1, reinterpret_cast<LPARAM>(path), 0);
    // force is this function's own copy, so a forced retry does not reach the caller's variable.
    int result = removeTree(path, force, progress, error, user);
    if (progress != nullptr)
        progress(2, result == resultRemoved, 0);
    // A skipped path also counts as false; only an actual removal gives true.
    return result == resultRemoved;
}

int removeTree(const char* path, int& force, ProgressCallback, ErrorCallback error, LPARAM user)
{
    // An empty name resolves to the current folder, a lone backslash to the current
    // folder or the drive's root: the whole game folder would go.
    if (path == nullptr || path[strspn(path, "\\")] == 0)
        return resultStop;
    FCPathName resolved(path);
    // Tested on the resolved name, so a relative name that resolves to a root is refused too.
    if (resolved.path().length() == 0 || isRoot(resolved.text()))
        return resultStop;
    return removeResolved(resolved.text(), force, error != nullptr ? error : removeErrorPrompt, user);
}

bool hasAttributes(const char* path, DWORD mask)
{
    DWORD attributes = 0;
    // Every bit of mask must be set, not just one of them.
    return fileExists(path, &attributes) && (attributes & mask) == mask;
}

BOOL clearAttributes(const char* path, DWORD mask)
{
    DWORD attributes = 0;
    // FALSE also means that there was nothing to clear. Otherwise just the masked bits go:
    // read-only and hidden (3) with mask 1 leaves hidden (2).
    if (!fileExists(path, &attributes) || (attributes & mask) == 0)
        return FALSE;
    FCPathName resolved(path);
    return SetFileAttributesA(resolved.text(), attributes & ~mask);
}

} // namespace FCFileUty

namespace {

int askAbout(const char* path, const char* what, UINT buttons)
{
    FCString text(path);
    text.append(what);
    return MessageBoxA(nullptr, text.text(), "FCFileUty - remove", buttons | MB_TASKMODAL | MB_SETFOREGROUND);
}

int stopWithCode(const char* path, const char* what, DWORD errorCode)
{
    FCString text(what);
    text.append("error code: ");
    text.appendUnsigned(errorCode);
    // The box reads path, then reason, then code, as askAbout puts the path in front.
    askAbout(path, text.text(), MB_OK);
    return FCFileUty::resultStop;
}

} // namespace

int FCFileUty::removeErrorPrompt(DWORD flags, DWORD errorCode, const char* path, LPARAM, LPARAM)
{
    switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return stopWithCode(path, " が\n見つかりません。削除を中断します。", errorCode);
    case ERROR_ACCESS_DENIED:
        // Forcing helps only against the read-only attribute. If it was already tried, or the
        // attribute is not set, another attempt would fail the same way, so the removal stops.
        if ((flags & flagForced) != 0 || !hasAttributes(path, FILE_ATTRIBUTE_READONLY)) {
            askAbout(path, " への\nアクセスが拒否されました。削除を中止します。", MB_OK);
            return resultStop;
        }
        if (askAbout(path, " は\n読み込み専用です。強制削除を試みますか？", MB_YESNO) == IDYES)
            return resultForceRetry;
        // Refusing force leads to a second question: Yes ends the whole removal, No leaves out
        // this entry and goes on.
        return askAbout("", "削除処理を中断しますか？", MB_YESNO) == IDYES ? resultStop : resultSkip;
    case ERROR_SHARING_VIOLATION:
        // Retry makes removeOne try the same path again, for a user who has closed the other
        // application; Cancel skips the entry.
        return askAbout(path, " は\n他のアプリケーションで利用されているため削除できません。", MB_RETRYCANCEL) == IDRETRY
            ? resultRetry
            : resultSkip;
    // Typically follows a skipped entry further down, so No lets the rest of the tree go on.
    case ERROR_DIR_NOT_EMPTY:
        return askAbout(path, " は\n空ではありません。処理を中断しますか？", MB_YESNO) == IDYES ? resultStop : resultSkip;
    default:
        return stopWithCode(path, " の\n削除に失敗しました。削除を中断します。\n", errorCode);
    }
}
