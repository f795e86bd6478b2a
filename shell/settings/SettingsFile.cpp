/*
 * Converts settings between file text and a sorted map: read fetches the whole text, parse adds
 * its entries to the map, and write formats the map and replaces the old file with the result. The
 * functions keep no state, so the caller holds the map between calls.
 */
#include "shell/settings/SettingsFile.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/files/UxReplacingFile.h"
#include "shell/forms/SettingsLines.h"

#include "core/Win32.h"

#include <cstring>

bool SettingsKeyLess::operator()(const FCString& left, const FCString& right) const
{
    // Keys that lstrcmpA finds equal are one map entry, even if their bytes differ.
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
    if (text == nullptr)
        return;
    const auto lines = settingsLines::read(text, std::strlen(text), static_cast<settingsLines::Dialect>(dialect));
    for (const settingsLines::Entry& line : lines) {
        FCString key;
        key.append(line.key, static_cast<int>(line.keyLength));
        FCString value;
        value.append(line.value, static_cast<int>(line.valueLength));
        // emplace does not overwrite: from "a=1" followed by "a=2" the map keeps 1.
        entries.emplace(key, value);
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
    // An exception from the write above skips this call, and the old file is then not replaced.
    replacing.commit();
}
