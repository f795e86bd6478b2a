#pragma once
// The common open and save dialogs. The object owns its record and buffers from
// construction to destruction; the buffers keep the last choice until then.

#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <commdlg.h>

class FCFileDialog {
public:
    enum : int { openMode = 1, saveMode = 2 };

    // Any mode but saveMode opens. Throws NotEnoughMemoryException when the blocks cannot be had.
    explicit FCFileDialog(int mode);
    virtual ~FCFileDialog();
    FCFileDialog(const FCFileDialog&) = delete;
    FCFileDialog& operator=(const FCFileDialog&) = delete;

    // Description and pattern pairs separated by "," or "|": "Text,*.txt|All,*.*".
    void setFilter(const FCString& text);
    void setFilter(const char* text);
    void setTitle(const FCString& text);
    void setInitialDir(const char* text);
    // TRUE when the player chose a file; its path is then getFileName().
    BOOL show();

    const char* getFileName() const { return m_fileName; }
    // For the owner window and further flags.
    OPENFILENAMEA* getRecord() const { return m_record; }

private:
    void replaceFilter(char* block);
    void replaceTitle(char* block);

    OPENFILENAMEA* m_record;     // owned heap block of recordBytes, zeroed
    int m_mode;                  // saveMode or an open mode
    char* m_fileName;            // owned heap block, 4096 bytes; the chosen path
    char* m_fileTitle;           // owned heap block, 4096 bytes
    FCString m_defaultExtension; // empty; the record points to its text
    FCString m_initialDir;       // the record points to it when not empty

    friend struct LayoutCheck<FCFileDialog>;
};
template<> struct LayoutCheck<FCFileDialog> {
    LAYOUT_SIZE(FCFileDialog, 44);
    LAYOUT_OFFSET(FCFileDialog, m_record, 4);
    LAYOUT_OFFSET(FCFileDialog, m_mode, 8);
    LAYOUT_OFFSET(FCFileDialog, m_fileName, 12);
    LAYOUT_OFFSET(FCFileDialog, m_fileTitle, 16);
    LAYOUT_OFFSET(FCFileDialog, m_defaultExtension, 20);
    LAYOUT_OFFSET(FCFileDialog, m_initialDir, 32);
};
