/*
 * Writes beside the target file and moves the result over it on commit; without a completed commit
 * the destructor deletes it.
 */
#include "core/files/UxReplacingFile.h"

namespace {

FCString temporaryPathOf(const FCString& path)
{
    FCString temporary(path);
    temporary.append(".tmp");
    return temporary;
}

} // namespace

UxReplacingFile::UxReplacingFile(const FCString& path)
    : m_path(path), m_temporaryPath(temporaryPathOf(path)), m_committed(false)
{
    m_file.open(m_temporaryPath.text(), CREATE_ALWAYS, GENERIC_WRITE, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
}

UxReplacingFile::~UxReplacingFile()
{
    if (m_committed)
        return;
    m_file.close();
    DeleteFileA(m_temporaryPath.text());
}

void UxReplacingFile::commit()
{
    while (!FlushFileBuffers(m_file.handle()))
        FCFile::offerWriteRetry(m_path, GetLastError());
    // The file was opened without delete sharing, so it has to be closed before it can be moved.
    m_file.close();
    while (!MoveFileExA(m_temporaryPath.text(), m_path.text(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        FCFile::offerWriteRetry(m_path, GetLastError());
    // Set last, so that an exception from either loop still leaves the clean-up to the destructor.
    m_committed = true;
}
