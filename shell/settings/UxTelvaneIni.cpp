/*
 * Holds a settings file in memory: open fixes the path and loads the entries, the getters and
 * setters work on the map, and only save writes it back. Changes not saved are lost with the
 * object. The typed getters and setters go through getString and setString, whose path check
 * therefore covers them.
 */
#include "shell/settings/UxTelvaneIni.h"

#include "core/files/FCPathName.h"

UxTelvaneIni::UxTelvaneIni()
{
}

UxTelvaneIni::~UxTelvaneIni()
{
}

bool UxTelvaneIni::open(const char* name)
{
    FCPathName fullPath(name);
    // The path is kept even if the file is missing, so values can still be set and saved to it.
    m_path = fullPath.path();
    if (!fileExists(m_path.text()))
        return false;
    load();
    return true;
}

void UxTelvaneIni::load()
{
    FCString text;
    // Loading again adds new keys but does not undo changes held in the map.
    if (m_path.length() != 0 && SettingsFile::read(m_path, text))
        SettingsFile::parse(text.text(), m_entries, SettingsFile::dialectTelvane);
}

bool UxTelvaneIni::getString(const char* key, FCString& out) const
{
    if (m_path.length() == 0)
        return false;
    auto found = m_entries.find(FCString(key));
    if (found == m_entries.end())
        return false;
    out = found->second;
    return true;
}

int UxTelvaneIni::getInt(const char* key, int defaultValue) const
{
    FCString value;
    return getString(key, value) ? value.toInt(false) : defaultValue;
}

bool UxTelvaneIni::getBool(const char* key, bool defaultValue) const
{
    return getInt(key, defaultValue ? 1 : 0) != 0;
}

const FCString& UxTelvaneIni::getStringOr(const char* key, const char* defaultValue)
{
    if (!getString(key, m_scratch))
        m_scratch = defaultValue;
    // The next call overwrites this text, so a caller that needs two values must copy the first.
    return m_scratch;
}

bool UxTelvaneIni::setString(const char* key, const char* value)
{
    if (m_path.length() == 0)
        return false;
    m_entries[FCString(key)] = FCString(value);
    return true;
}

bool UxTelvaneIni::set(const char* key, const char* value)
{
    return setString(key, value);
}

bool UxTelvaneIni::setInt(const char* key, int value)
{
    FCString text;
    text.setInt(value);
    return setString(key, text.text());
}

void UxTelvaneIni::save()
{
    if (m_path.length() != 0)
        SettingsFile::write(m_path, m_entries);
}
