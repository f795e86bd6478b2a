#include "shell/settings/SettingsFile.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/files/UxReplacingFile.h"

#include "core/Win32.h"

namespace {

bool isSeparator(char c)
{
    return c == '=' || c == ' ' || c == '\t';
}

// One character on, never past the end of the line: a lead byte that ends a line stays alone.
const char* nextChar(const char* c, const char* end)
{
    return IsDBCSLeadByte(static_cast<BYTE>(*c)) && c + 1 < end ? c + 2 : c + 1;
}

const char* skipLeadingSpace(const char* c, const char* end, SettingsFile::Dialect dialect)
{
    for (;;) {
        if (c < end && (*c == ' ' || *c == '\t'))
            ++c;
        else if (dialect == SettingsFile::dialectZdk && end - c >= 2
                 && static_cast<BYTE>(c[0]) == 0x81 && static_cast<BYTE>(c[1]) == 0x40)
            c += 2;
        else
            return c;
    }
}

FCString piece(const char* begin, const char* end)
{
    FCString text;
    text.append(begin, static_cast<int>(end - begin));
    return text;
}

void parseLine(const char* c, const char* end, SettingsMap& entries, SettingsFile::Dialect dialect)
{
    c = skipLeadingSpace(c, end, dialect);
    if (c == end) {
        if (dialect == SettingsFile::dialectTelvane)
            entries.emplace(FCString(), FCString());
        return;
    }
    if (*c == ';')
        return;
    while (c < end && isSeparator(*c))
        ++c;
    const char* keyBegin = c;
    while (c < end && !isSeparator(*c))
        c = nextChar(c, end);
    const char* keyEnd = c;
    while (c < end && isSeparator(*c))
        ++c;
    const char* valueBegin = c;
    while (c < end && *c != '\t')
        c = nextChar(c, end);
    entries.emplace(piece(keyBegin, keyEnd), piece(valueBegin, c));
}

} // namespace

bool SettingsKeyLess::operator()(const FCString& left, const FCString& right) const
{
    return lstrcmpA(left.text(), right.text()) < 0;
}

bool SettingsFile::read(const FCString& path, FCString& text)
{
    FCFile file;
    if (file.open(path.text(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL, true) != 0)
        return false;
    text.readText(&file, 0);
    return true;
}

void SettingsFile::parse(const char* text, SettingsMap& entries, Dialect dialect)
{
    // CR and LF are never trail bytes, so lines can be cut at them byte by byte.
    const char* c = text;
    while (*c != '\0') {
        const char* lineEnd = c;
        while (*lineEnd != '\0' && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        if (lineEnd != c)
            parseLine(c, lineEnd, entries, dialect);
        c = lineEnd;
        while (*c == '\r' || *c == '\n')
            ++c;
    }
}

void SettingsFile::format(const SettingsMap& entries, FCString& out)
{
    out.empty();
    for (const auto& entry : entries) {
        out.append(entry.first);
        out.append("=");
        out.append(entry.second);
        out.append("\n");
    }
}

void SettingsFile::write(const FCString& path, const SettingsMap& entries)
{
    FCString text;
    format(entries, text);
    UxReplacingFile replacing(path);
    replacing.file().write(text.text(), static_cast<DWORD>(text.length()));
    replacing.commit();
}
