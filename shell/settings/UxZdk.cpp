/*
 * Loads a settings file on construction, answers and changes single keys in the map, and writes
 * the whole map back on destruction. The changed flag is set from the start, so even an object
 * used only for reading rewrites the file unless clearChanged is called.
 */
#include "shell/settings/UxZdk.h"

#include "core/Diagnostic.h"
#include "core/files/FCPathName.h"

#include <exception>

namespace {

FCString indexedKey(const char* key, int index)
{
    FCString name(key);
    // "vol" with index 3 becomes "vol3"; with index -1 it stays "vol". get and set both build
    // their keys here and so agree.
    if (index >= 0)
        name.appendInt(index);
    return name;
}

} // namespace

UxZdk::UxZdk(const char* name)
    : m_flags(flagChanged)
{
    load(name);
}

UxZdk::~UxZdk()
{
    if (!(m_flags & flagChanged) || m_path.length() == 0)
        return;
    try {
        SettingsFile::write(m_path, m_entries);
    } catch (const Diagnostic&) {
        // The user has seen the file layer's box and chose Cancel; the old file is whole.
    } catch (const std::exception&) {
    }
}

void UxZdk::load(const char* name)
{
    m_entries.clear();
    m_path.empty();
    FCPathName fullPath(name);
    m_path = fullPath.path();
    FCString text;
    if (SettingsFile::read(m_path, text))
        SettingsFile::parse(text.text(), m_entries, SettingsFile::dialectZdk);
}

bool UxZdk::get(FCString& out, const char* key, int index) const
{
    if (m_entries.empty())
        return false;
    auto found = m_entries.find(indexedKey(key, index));
    if (found == m_entries.end())
        return false;
    out = found->second;
    return true;
}

void UxZdk::set(const char* key, const char* value, int index)
{
    m_entries[indexedKey(key, index)] = FCString(value);
}
