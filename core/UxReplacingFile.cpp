/*
 * Commit flushes, closes and then renames, and each failed flush or rename repeats for as long as
 * the user picks Retry. Only a finished rename sets m_committed, so a Cancel that throws still
 * lets the destructor remove the temporary file.
 */
#include "core/UxReplacingFile.h"

#include "core/Diagnostic.h"

namespace {

FCString temporaryPathOf(const FCString& path)
{
    FCString temporary = path;
    temporary.append(".tmp");
    return temporary;
}

// The file layer's answer to a failed write: Retry returns, Cancel throws.
void offerRetry(const FCString& path, DWORD error)
{
    FCString text = path;
    text.append("書き込みできません\nError code : ");
    text.appendUnsigned(error);
    int answer = MessageBoxA(nullptr, text.text(), "FCFile - write", MB_RETRYCANCEL | MB_TASKMODAL | MB_SETFOREGROUND);
    if (answer != IDRETRY)
        throw CannotWriteException("cannot write", path.text());
}

} // namespace

UxReplacingFile::UxReplacingFile(const FCString& path)
    : m_path(path), m_temporaryPath(temporaryPathOf(path)), m_committed(false)
{
    m_file.open(m_temporaryPath.text(), CREATE_ALWAYS, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
        FILE_ATTRIBUTE_NORMAL);
}

UxReplacingFile::~UxReplacingFile()
{
    if (m_committed)
        return;
    // Closed first, because the handle shares reading only and Windows would refuse the deletion
    // while it is open.
    m_file.close();
    DeleteFileA(m_temporaryPath.text());
}

void UxReplacingFile::commit()
{
    // Needs the open handle, and puts the content on disk before the old file is replaced.
    while (!FlushFileBuffers(m_file.handle()))
        offerRetry(m_path, GetLastError());
    m_file.close();
    while (!MoveFileExA(m_temporaryPath.text(), m_path.text(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        offerRetry(m_path, GetLastError());
    m_committed = true;
}
