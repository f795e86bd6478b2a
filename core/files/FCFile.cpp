/*
 * Wraps one Win32 file handle and sends failed calls through a Retry/Cancel loop. open() resolves
 * the name, follows a shortcut once and repeats CreateFileA until it succeeds, the user cancels or
 * a quiet caller gets the error code. read() and write() pass a single API call as a lambda to
 * transferRetrying, which asks offerTransferRetry after each failure; that either returns for
 * another attempt or throws. The other methods test isOpen() directly or through read() and
 * write(), so a closed file answers 0 or ignores the call.
 */
#include "core/files/FCFile.h"

#include "core/Diagnostic.h"
#include "core/files/FCPathName.h"
#include "core/files/FCShortcut.h"

namespace {

// The boxes are shown without an owner window, so MB_TASKMODAL is what disables the thread's other
// top-level windows while the user decides.
const UINT retryBoxStyle = MB_RETRYCANCEL | MB_TASKMODAL | MB_SETFOREGROUND;

// The text after the path in the open box.
void appendOpenErrorText(FCString& text, DWORD errorCode)
{
    // clang-format off
    switch (errorCode) {
    // Each text continues the sentence that the path begins, so it starts with a particle or a
    // line break and makes no sense alone.
    case ERROR_FILE_NOT_FOUND: text.append("が\n見付かりません"); break;
    case ERROR_PATH_NOT_FOUND: text.append("で\n指定されたパスが見付かりません"); break;
    case ERROR_ACCESS_DENIED: text.append("\nアクセスが拒否されました"); break;
    case ERROR_NOT_READY: text.append("\nドライブの準備ができていません"); break;
    case ERROR_GEN_FAILURE: text.append("\nメディアはフォーマットされていないか、準備ができていません"); break;
    case ERROR_SHARING_VIOLATION: text.append("は\n他のアプリケーションによって開かれています"); break;
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: text.append("ネットワークドライブにアクセスできません"); break;
    case 2118: text.append("\nネットワークドライブにアクセス権がありません"); break;
    default:
        text.append("\n未知のエラーです code:");
        text.appendUnsigned(errorCode);
        break;
    }
    // clang-format on
}

enum class Transfer { reading, writing };

// The text after the file's name in the read and write boxes.
void appendTransferErrorText(FCString& text, Transfer transfer, DWORD errorCode, HANDLE handle)
{
    // clang-format off
    switch (errorCode) {
    case ERROR_ACCESS_DENIED:
        // The same code is worded by direction: a refused write is reported as a file opened
        // read-only.
        text.append(transfer == Transfer::reading ? "への\nアクセスは拒否されました。" : "は\n読み込み専用で開かれています");
        break;
    case ERROR_NOT_READY: text.append("\nドライブの準備ができていません"); break;
    case ERROR_GEN_FAILURE: text.append("\nメディアはフォーマットされていないか、準備ができていません"); break;
    case ERROR_SHARING_VIOLATION: text.append("は\n他のアプリケーションから利用されています"); break;
    case ERROR_LOCK_VIOLATION: text.append("は\n他のプロセスがファイルをロックしています"); break;
    default:
        if (transfer == Transfer::reading) {
            text.append("読み込みできません\nError code : ");
            text.appendUnsigned(errorCode);
            text.append("\nFile handle : ");
            // A handle is pointer-sized, so it passes through UINT_PTR before being narrowed to
            // the 32 bits that are printed.
            text.appendUnsigned(static_cast<unsigned>(reinterpret_cast<UINT_PTR>(handle)));
        } else {
            text.append("書き込みできません\nError code : ");
            text.appendUnsigned(errorCode);
        }
        break;
    }
    // clang-format on
}

// Asks whether to try a failed transfer again: returns on Retry, throws on Cancel.
void offerTransferRetry(const FCString& fileName, HANDLE handle, Transfer transfer, DWORD errorCode)
{
    FCString text(fileName);
    appendTransferErrorText(text, transfer, errorCode, handle);
    const char* caption = transfer == Transfer::reading ? "FCFile - read" : "FCFile - write";
    // Any answer but IDRETRY, including the 0 of a box that could not be shown, falls through to
    // the throw, so the retry loop cannot spin unattended.
    if (MessageBoxA(nullptr, text.text(), caption, retryBoxStyle) == IDRETRY)
        return;
    if (transfer == Transfer::reading)
        throw CannotReadException("cannot read", fileName.text());
    throw CannotWriteException("cannot write", fileName.text());
}

// Runs one ReadFile or WriteFile until it succeeds or the user gives up.
template<class Attempt> DWORD transferRetrying(const FCString& fileName, HANDLE handle, Transfer transfer, Attempt attempt)
{
    for (;;) {
        DWORD bytes = 0;
        // Success is judged by the call, not by the count: a read at the end of the file succeeds
        // with 0 bytes and returns 0 without a box.
        if (attempt(bytes))
            return bytes;
        // The error code is fetched as an argument, before the text building and the box can
        // overwrite it.
        offerTransferRetry(fileName, handle, transfer, GetLastError());
    }
}

} // namespace

FCFile::FCFile()
    : m_handle(INVALID_HANDLE_VALUE)
{
}

FCFile::FCFile(const char* name, DWORD creationDisposition, DWORD access, DWORD shareMode, DWORD flagsAndAttributes)
    : m_handle(INVALID_HANDLE_VALUE)
{
    // open() begins with close(), so m_handle must already be INVALID_HANDLE_VALUE here. If open()
    // throws, the destructor does not run, but no handle is held then because one is stored only
    // on success.
    open(name, creationDisposition, access, shareMode, flagsAndAttributes, false);
}

FCFile::~FCFile()
{
    close();
}

DWORD FCFile::open(const char* name, DWORD creationDisposition, DWORD access, DWORD shareMode,
    DWORD flagsAndAttributes, bool quiet)
{
    // The previous file is given up first, so a failed open leaves the object closed rather than
    // on the old file.
    close();
    FCPathName resolved(name);
    FCString path = resolved.path();
    FCString givenName(name);
    // Done once, before the loop, so a retry uses the same path. Both strings change together:
    // path is opened and shown in the box, givenName is what name() reports later.
    if (resolved.hasExtension("lnk")) {
        FCShortcut shortcut;
        FCString target;
        // A shortcut that cannot be resolved is opened under its own name.
        if (shortcut.load(path.text()) && shortcut.getPath(target)) {
            path = target;
            givenName = target;
        }
    }
    for (;;) {
        HANDLE handle = CreateFileA(path.text(), access, shareMode, nullptr, creationDisposition, flagsAndAttributes, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            m_handle = handle;
            m_name = givenName;
            return 0;
        }
        // Read before any string work, which could replace the thread's last error.
        DWORD errorCode = GetLastError();
        if (quiet)
            return errorCode;
        FCString text(path);
        appendOpenErrorText(text, errorCode);
        if (MessageBoxA(nullptr, text.text(), "FCFile - open", retryBoxStyle) != IDRETRY)
            throw CannotOpenException("cannot open", path.text());
    }
}

DWORD FCFile::read(void* buffer, DWORD byteCount)
{
    // The 0 for a closed file looks the same as the end of the file; readExactly turns both into
    // an exception when it wanted bytes.
    if (!isOpen())
        return 0;
    return transferRetrying(m_name, m_handle, Transfer::reading,
        [&](DWORD& got) { return ReadFile(m_handle, buffer, byteCount, &got, nullptr) != FALSE; });
}

DWORD FCFile::write(const void* buffer, DWORD byteCount)
{
    if (!isOpen())
        return 0;
    // A successful write of fewer bytes is returned as it is, not continued; writeAll is the form
    // that rejects it.
    return transferRetrying(m_name, m_handle, Transfer::writing,
        [&](DWORD& written) { return WriteFile(m_handle, buffer, byteCount, &written, nullptr) != FALSE; });
}

void FCFile::close()
{
    if (!isOpen())
        return;
    CloseHandle(m_handle);
    // Marks the handle as gone, so a second close(), or the destructor after a close(), does not
    // close it again.
    m_handle = INVALID_HANDLE_VALUE;
    m_name.empty();
}

long long FCFile::position() const
{
    if (!isOpen())
        return 0;
    LONG high = 0;
    // Moving by 0 from the current position changes nothing and returns the low half, with the
    // high half in high. For high 1 and low 16 the result is 4294967312; low is unsigned, so a set
    // top bit does not spread into the upper half.
    const DWORD low = SetFilePointer(m_handle, 0, &high, FILE_CURRENT);
    return (static_cast<long long>(high) << 32) | low;
}

void FCFile::seek(long long position)
{
    if (!isOpen())
        return;
    // With a high half supplied, the low half is taken as plain bits, so 3 GB is not mistaken for
    // a negative distance. Position 4294967312 splits into high 1 and low 16.
    LONG high = static_cast<LONG>(position >> 32);
    SetFilePointer(m_handle, static_cast<LONG>(position & 0xFFFFFFFF), &high, FILE_BEGIN);
}

long long FCFile::bytesLeft() const
{
    if (!isOpen())
        return 0;
    DWORD high = 0;
    const DWORD low = GetFileSize(m_handle, &high);
    const long long left = ((static_cast<long long>(high) << 32) | low) - position();
    // The position may lie beyond the end: size 100 at position 30 leaves 70, at position 120 it
    // gives 0 instead of -20.
    return left > 0 ? left : 0;
}

void FCFile::readExactly(void* buffer, DWORD byteCount, const char* where)
{
    // With 10 bytes left and 16 wanted, read() returns 10 and this throws. The position is not
    // moved back, and the buffer already holds those 10 bytes.
    if (read(buffer, byteCount) != byteCount)
        throw CannotReadException(where, m_name.text());
}

void FCFile::writeAll(const void* buffer, DWORD byteCount, const char* where)
{
    if (write(buffer, byteCount) != byteCount)
        throw CannotWriteException(where, m_name.text());
}

void FCFile::offerWriteRetry(const FCString& name, DWORD errorCode)
{
    // No handle is at hand here; the placeholder never shows, because only the read texts print
    // one.
    offerTransferRetry(name, INVALID_HANDLE_VALUE, Transfer::writing, errorCode);
}
