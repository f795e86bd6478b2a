#pragma once
// One open file. Every failure to open, read or write is offered to the user first
// (Retry/Cancel, task-modal) and only then thrown; a quiet open returns the error code.

#include "core/text/FCString.h"

#include "core/Win32.h"

class FCFile {
public:
    FCFile();
    // Opens at once, with the boxes enabled.
    FCFile(const char* name, DWORD creationDisposition, DWORD access, DWORD shareMode, DWORD flagsAndAttributes);
    virtual ~FCFile();   // closes the file

    // 0 when the file is open; a quiet open that fails returns the system error code;
    // a failure the user does not retry throws CannotOpenException.
    DWORD open(const char* name, DWORD creationDisposition, DWORD access, DWORD shareMode,
        DWORD flagsAndAttributes, bool quiet = false);
    DWORD read(void* buffer, DWORD byteCount);          // bytes read; fewer at the end of the file
    DWORD write(const void* buffer, DWORD byteCount);   // bytes written
    void close();

    // Position and size, for the file forms that check a stored count against the bytes
    // present. The 32-bit halves of the calls that every Windows version has.
    long long position() const;            // from the start; 0 when closed
    void seek(long long position);         // from the start
    long long bytesLeft() const;           // from the position to the end; 0 when closed
    // Whole blocks: after the boxes of read and write, a short transfer throws
    // CannotReadException or CannotWriteException with `where` and the file's name.
    void readExactly(void* buffer, DWORD byteCount, const char* where);
    void writeAll(const void* buffer, DWORD byteCount, const char* where);
    // The write box for a failure outside write() (a flush, a replace): returns when the
    // user asks to retry, throws CannotWriteException on Cancel.
    static void offerWriteRetry(const FCString& name, DWORD errorCode);

    // Other classes move the position (SetFilePointer) and cut the file (SetEndOfFile) on it.
    HANDLE handle() const { return m_handle; }
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    const FCString& name() const { return m_name; }   // as given, or a resolved shortcut's target

private:
    FCFile(const FCFile&) = delete;
    FCFile& operator=(const FCFile&) = delete;

    HANDLE m_handle;    // owned; INVALID_HANDLE_VALUE when closed
    FCString m_name;    // the name given to open, or the target of a resolved shortcut
    friend struct LayoutCheck<FCFile>;
};
template<> struct LayoutCheck<FCFile> {
    LAYOUT_SIZE(FCFile, 20);
    LAYOUT_OFFSET(FCFile, m_handle, 4);
    LAYOUT_OFFSET(FCFile, m_name, 8);
};
