#pragma once
// A file rewritten so that a crash or a full disk never leaves it half written: the bytes go
// to "<path>.tmp" in the same folder, and commit() flushes that file and moves it over the
// old one in one step (replace and write-through). A failed flush or move is offered for
// retry like any write of the file layer; Cancel throws CannotWriteException.

#include "core/files/FCFile.h"
#include "core/text/FCString.h"

class UxReplacingFile {
public:
    // Opens the temporary file, with the file layer's boxes.
    explicit UxReplacingFile(const FCString& path);
    ~UxReplacingFile();   // removes the temporary file unless it was committed

    FCFile& file() { return m_file; }
    void commit();

private:
    UxReplacingFile(const UxReplacingFile&) = delete;
    UxReplacingFile& operator=(const UxReplacingFile&) = delete;

    FCString m_path;            // the file being replaced
    FCString m_temporaryPath;   // m_path + ".tmp"
    FCFile m_file;              // the temporary file, open until commit
    bool m_committed;
};
