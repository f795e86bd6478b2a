// FCString in files: the serial form (int32 length + 1, then the text with its zero), the
// bare text, and whole files.

#include "core/text/FCString.h"

#include "core/FCHeap.h"
#include "core/files/FileForm.h"
#include "core/forms/SerialString.h"

#include <cstring>

void FCString::write(FCFile* file) const
{
    if (!isOpenFile(file))
        return;
    int stored = m_rep->m_length + 1;
    file->write(&stored, sizeof stored);
    file->write(m_rep->m_text, stored);
}

int FCString::read(FCFile* file)
{
    if (!isOpenFile(file))
        return 0;
    int stored = 0;
    file->readExactly(&stored, sizeof stored, "cannot read");
    if (stored == 0) {
        assignBytes(nullptr, 0, FCStringRep::defaultUnit, "FCString - create()");
        return 1;
    }
    // The count comes from the file: it must fit in what the file still holds before any
    // buffer is sized by it.
    if (!serialString::countFits(stored, static_cast<uint64_t>(file->bytesLeft())))
        throwDamagedForm(*file);
    FCHeapBlock block(FCHeap::malloc(stored, FCHeap::throwOnFailure));
    char* buffer = static_cast<char*>(block.get());
    file->readExactly(buffer, stored, "cannot read");
    serialString::Text text;
    if (!serialString::textOf(buffer, static_cast<size_t>(stored), text))
        throwDamagedForm(*file);
    assignBytes(text.text, static_cast<int>(text.length), FCStringRep::defaultUnit, "FCString - create()");
    return 1;
}

int FCString::peekLength(FCFile* file)
{
    if (!isOpenFile(file))
        return 0;
    int stored = 0;
    const long long start = file->position();
    DWORD got = file->read(&stored, sizeof stored);
    file->seek(start);
    if (got != sizeof stored || stored <= 0)
        return 0;
    return stored - 1;
}

void FCString::writeText(FCFile* file) const
{
    if (isOpenFile(file))
        file->write(m_rep->m_text, m_rep->m_length);
}

int FCString::readText(FCFile* file, int n)
{
    if (!isOpenFile(file) || n < 0)
        return 0;
    long long wanted = n != 0 ? n : file->bytesLeft();
    if (wanted >= 0x7FFFFFFF)
        return 0;
    // Without the throwing flag: a text too large for memory is simply not read.
    FCHeapBlock block(FCHeap::malloc(static_cast<std::size_t>(wanted) + 1, 0));
    char* buffer = static_cast<char*>(block.get());
    if (buffer == nullptr)
        return 0;
    DWORD got = file->read(buffer, static_cast<DWORD>(wanted));
    buffer[got] = '\0';
    assignBytes(buffer, static_cast<int>(std::strlen(buffer)), FCStringRep::defaultUnit, "FCString - create()");
    return 1;
}

void FCString::writeFile(const char* name) const
{
    FCFile file(name, OPEN_ALWAYS, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    writeText(&file);
    SetEndOfFile(file.handle());
}

int FCString::readFile(const char* name, int n)
{
    FCFile file(name, OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    return readText(&file, n);
}
