/*
 * Runs the system's open or save dialog from one record that lives as long as the object. The
 * constructor points the record at the name buffers, the setters add filter, title and folder, and
 * show passes it to the system, which writes the chosen path into the buffer. Since the record
 * holds bare pointers, each text it refers to must stay alive, and be set again when it moves,
 * until show returns.
 */
#include "core/window/dialogs/FCFileDialog.h"

#include "core/FCHeap.h"
#include "core/threads/UxCallbackGuard.h"

#include <cstring>

namespace {

const std::size_t recordBytes = 100;
const std::size_t nameBufferBytes = 4096;
const DWORD nameBufferChars = 2048;
// The record size the dialogs of the oldest supported systems accept.
const DWORD recordSize = 76;

} // namespace

FCFileDialog::FCFileDialog(int mode)
    : m_record(nullptr), m_mode(mode), m_fileName(nullptr), m_fileTitle(nullptr), m_defaultExtension(),
      m_initialDir()
{
    FCHeapBlock record(recordBytes, "FCFileDialog - create");
    FCHeapBlock fileName(nameBufferBytes, "FCFileDialog - create");
    FCHeapBlock fileTitle(nameBufferBytes, "FCFileDialog - create");
    // The members take over only when all three blocks exist: the destructor does not run for a
    // constructor that throws, so until then the locals must own them.
    m_record = reinterpret_cast<OPENFILENAMEA*>(record.release());
    m_fileName = static_cast<char*>(fileName.release());
    m_fileTitle = static_cast<char*>(fileTitle.release());
    m_record->lStructSize = recordSize;
    m_record->nFilterIndex = 1;
    m_record->lpstrFile = m_fileName;
    m_record->nMaxFile = nameBufferChars;
    m_record->lpstrFileTitle = m_fileTitle;
    m_record->nMaxFileTitle = nameBufferChars;
    m_record->Flags = OFN_NOCHANGEDIR;
    m_record->lpstrDefExt = m_defaultExtension.text();
}

FCFileDialog::~FCFileDialog()
{
    // Filter and title are reached through the record, so they are freed before it.
    replaceFilter(nullptr);
    replaceTitle(nullptr);
    FCHeap::free(m_fileTitle, 0);
    FCHeap::free(m_fileName, 0);
    FCHeap::free(m_record, 0);
}

void FCFileDialog::setFilter(const FCString& text)
{
    replaceFilter(nullptr);
    // Room for each string's zero and the empty string that ends the list. "Text,*.txt" has 10
    // characters and gets 13 bytes; the strings take 5 + 6 = 11, leaving two zeros.
    FCHeapBlock block(static_cast<std::size_t>(text.length()) + 3, "FCFileDialog - setFilter");
    FCString scan(text.text());
    FCString token;
    char* out = block.bytes();
    while (scan.token(token, ",|", 0) != nullptr) {
        std::memcpy(out, token.text(), static_cast<std::size_t>(token.length()));
        out += token.length() + 1;   // the block is zeroed: each string keeps its zero
    }
    replaceFilter(static_cast<char*>(block.release()));
}

void FCFileDialog::setFilter(const char* text)
{
    setFilter(FCString(text));
}

void FCFileDialog::setTitle(const FCString& text)
{
    // The old title is dropped first, so if the allocation throws, the record holds null and no
    // freed pointer.
    replaceTitle(nullptr);
    FCHeapBlock block(static_cast<std::size_t>(text.length()) + 1, "FCFileDialog - setTitle");
    std::memcpy(block.bytes(), text.text(), static_cast<std::size_t>(text.length()));
    replaceTitle(static_cast<char*>(block.release()));
}

void FCFileDialog::setInitialDir(const char* text)
{
    m_initialDir = text;
    // The assignment may move the text, so the pointer is taken again. An empty folder becomes
    // null, which leaves the choice to the system.
    m_record->lpstrInitialDir = m_initialDir.length() != 0 ? m_initialDir.text() : nullptr;
}

BOOL FCFileDialog::show()
{
    BOOL chosen;
    if (m_mode == saveMode) {
        m_record->Flags |= OFN_HIDEREADONLY;
        chosen = GetSaveFileNameA(m_record);
    } else {
        chosen = GetOpenFileNameA(m_record);
    }
    // Rethrows what a guarded callback kept while the dialog ran, once the system's frames are
    // gone.
    UxCallbackGuard::rethrowPending();
    return chosen;
}

void FCFileDialog::replaceFilter(char* block)
{
    FCHeap::free(const_cast<char*>(m_record->lpstrFilter), 0);
    m_record->lpstrFilter = block;
}

void FCFileDialog::replaceTitle(char* block)
{
    FCHeap::free(const_cast<char*>(m_record->lpstrTitle), 0);
    m_record->lpstrTitle = block;
}
