/*
 * Moves a register list between the frame's map and a text file. The caller gets a path from the
 * dialog, then writes the text built from the map, or reads the bytes back and parses them itself.
 * Building the text and writing it are separate steps, so a caller can hold a lock for the first
 * alone.
 */
#include "shell/developer/RegisterListFile.h"

#include "shell/forms/RegisterListForm.h"

#include "core/files/FCFile.h"
#include "core/files/FCPathName.h"
#include "core/window/dialogs/FCFileDialog.h"

bool chooseRegisterListFile(HWND owner, FCString& path)
{
    FCFileDialog dialog(FCFileDialog::openMode);
    dialog.setFilter("レジスタリスト保存ファイル,*.txt,全てのファイル,*.*");
    dialog.getRecord()->nFilterIndex = 1;
    dialog.setTitle(FCString("レジスタリストファイルの選択"));
    // The dialog takes a folder: that of the file last chosen.
    FCString folder;
    // On the first use the path is empty, and the folder then stays empty too.
    if (path.length() != 0)
        FCPathName(path.text()).getDirectory(folder, false);
    dialog.setInitialDir(folder.text());
    dialog.getRecord()->hwndOwner = owner;
    if (!dialog.show())
        return false;
    // Assigned only after a choice, so cancelling leaves the caller's path as it was.
    path = dialog.getFileName();
    return true;
}

std::string registerListText(const FCIdStringMap& entries)
{
    std::string text;
    for (const FCIdStringMap::Entry& entry : entries)
        registerListForm::appendLine(text, entry.m_key, entry.m_value.text(),
            static_cast<size_t>(entry.m_value.length()));
    return text;
}

void writeRegisterListFile(const char* path, const std::string& text)
{
    // The text holds no zero byte: the form turns control characters into blanks.
    FCString(text.c_str()).writeFile(path);
}

std::string readRegisterListFile(const char* path)
{
    FCFile file(path, OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    const long long wanted = file.bytesLeft();
    std::string bytes(
        static_cast<size_t>(wanted > registerListForm::maxBytes ? registerListForm::maxBytes + 1 : wanted), '\0');
    // An empty file has no first byte to read into; it comes back as an empty string.
    if (!bytes.empty())
        file.readExactly(&bytes[0], static_cast<DWORD>(bytes.size()), "RegisterListFile - read");
    return bytes;
}
