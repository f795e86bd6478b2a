#pragma once
// Writes a file so that a crash or a full disk never leaves it half written: the content
// goes to a temporary file beside it ("<name>.tmp"), which commit moves over the old file in
// one step. Failures are offered for retry first and then thrown, like every file write
// (CannotOpenException, CannotWriteException). Without commit the temporary file is
// removed and the old file stays as it was.

#include "core/FCFile.h"
#include "core/FCString.h"

class UxReplacingFile {
public:
    explicit UxReplacingFile(const FCString& path);   // opens the temporary file
    ~UxReplacingFile();
    UxReplacingFile(const UxReplacingFile&) = delete;
    UxReplacingFile& operator=(const UxReplacingFile&) = delete;

    FCFile* file() { return &m_file; }
    void commit();   // flushes, closes and moves the temporary file into place

private:
    FCString m_path;            // the file to replace
    FCString m_temporaryPath;   // m_path + ".tmp"
    FCFile m_file;              // open on m_temporaryPath until commit
    bool m_committed;
};
