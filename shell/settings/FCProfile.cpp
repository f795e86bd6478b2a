/*
 * Reads and writes values of an INI file through the Windows private profile functions. open
 * stores the path, setSection names the section used when a call gives none, and each access
 * passes the path again. Reads share m_value, so the reference from readString holds its value
 * only until the next read or close.
 */
#include "shell/settings/FCProfile.h"

#include "core/files/FCFile.h"

#include "core/Win32.h"

namespace {

// Absent keys answer this, so that an integer read can tell them from an empty value.
const char absentSentinel[] = "_dummy_";

} // namespace

FCProfile::FCProfile()
    : m_state(stateClosed), m_reserved(0)
{
    m_path.clear();
}

FCProfile::~FCProfile()
{
    close();
}

bool FCProfile::open(const char* name, bool create)
{
    close();
    m_path.set(name);
    m_state = stateOpen;
    bool exists = fileExists(m_path.path().text());
    // OPEN_ALWAYS creates the file, yet the result still says that it was not there before.
    if (create && !exists)
        FCFile(m_path.path().text(), OPEN_ALWAYS, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    return exists;
}

void FCProfile::close()
{
    if (m_state != stateOpen)
        return;
    m_value.empty();
    m_section.empty();
    m_path.clear();
    m_state = stateClosed;
}

void FCProfile::setSection(const char* name)
{
    m_section = name;
}

const char* FCProfile::sectionOr(const char* section) const
{
    // Only null selects the stored section; an empty string counts as a name.
    return section != nullptr ? section : m_section.text();
}

const FCString& FCProfile::readString(const char* key, const char* defaultValue, const char* section)
{
    m_value.empty();
    if (isOpen())
        readRaw(sectionOr(section), key, defaultValue, m_value);
    return m_value;
}

int FCProfile::readInt(const char* key, int defaultValue, const char* section)
{
    if (!isOpen())
        return defaultValue;
    readString(key, absentSentinel, section);
    // An absent key gives the default, while a present but empty one goes through toInt.
    if (m_value == absentSentinel)
        return defaultValue;
    return m_value.toInt(false);
}

void FCProfile::writeInt(const char* key, int value, const char* section)
{
    if (!isOpen())
        return;
    FCString text;
    text.setInt(value);
    writeRaw(sectionOr(section), key, text.text());
}

void FCProfile::readRaw(const char* section, const char* key, const char* defaultValue, FCString& out) const
{
    // Longer values are cut to valueBytes - 1 characters.
    char buffer[valueBytes] = {};
    GetPrivateProfileStringA(section, key, defaultValue, buffer, valueBytes, m_path.path().text());
    out = buffer;
}

bool FCProfile::writeRaw(const char* section, const char* key, const char* value) const
{
    return WritePrivateProfileStringA(section, key, value, m_path.path().text()) != FALSE;
}
