/*
 * Keeps one open registry key together with the details it was opened with, and reads and writes
 * values under it. openKey or createKey must succeed first; until then setValue returns an error
 * and queryValue returns null. getString and setString are text forms of those two.
 */
#include "core/system/FCRegistry.h"

#include "core/FCHeap.h"

FCRegistry::FCRegistry()
    : m_root(nullptr)
    , m_options(0)
    , m_key(nullptr)
    , m_disposition(0)
{
}

FCRegistry::~FCRegistry()
{
    close();
}

bool FCRegistry::openKey(HKEY root, const char* subkey)
{
    // Closing first means a failed open leaves no key from before.
    close();
    HKEY key = nullptr;
    // KEY_READ does not include the right to set values, so writing needs a key from createKey.
    if (RegOpenKeyExA(root, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    m_key = key;
    m_disposition = REG_OPENED_EXISTING_KEY;
    m_root = root;
    m_subkey = subkey;
    return true;
}

bool FCRegistry::createKey(HKEY root, const char* subkey, DWORD options, const char* className)
{
    close();
    HKEY key = nullptr;
    DWORD disposition = 0;
    LONG result = RegCreateKeyExA(root, subkey, 0, const_cast<char*>(className != nullptr ? className : ""), options,
        KEY_ALL_ACCESS, nullptr, &key, &disposition);
    m_root = root;
    m_subkey = subkey;
    m_options = options;
    m_className = className;
    if (result != ERROR_SUCCESS)
        return false;
    m_key = key;
    m_disposition = disposition;
    return true;
}

LONG FCRegistry::setValue(const char* name, DWORD type, const void* data, DWORD byteCount)
{
    if (m_key == nullptr)
        return ERROR_INVALID_HANDLE;
    return RegSetValueExA(m_key, name, 0, type, static_cast<const BYTE*>(data), byteCount);
}

LONG FCRegistry::setString(const char* name, const FCString& text)
{
    // The stored size includes the terminating zero: "abc" is written as 4 bytes.
    return setValue(name, REG_SZ, text.text(), static_cast<DWORD>(text.length()) + 1);
}

LONG FCRegistry::setString(const char* name, const char* text)
{
    return setString(name, FCString(text));
}

// On success the caller owns the block, which comes from FCHeap.
BYTE* FCRegistry::queryValue(const char* name, DWORD* byteCount)
{
    if (m_key == nullptr)
        return nullptr;
    DWORD size = 0;
    // With no data buffer, this call only asks for the size.
    if (RegQueryValueExA(m_key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return nullptr;
    // Another writer may have stored a text without its zero: two spare zero bytes end it.
    BYTE* data = static_cast<BYTE*>(FCHeap::malloc(size + 2, FCHeap::zeroMemory));
    if (data == nullptr)
        return nullptr;
    DWORD got = size;
    // The value can grow between the two calls; the second then fails, and null is returned rather
    // than part of the data.
    if (RegQueryValueExA(m_key, name, nullptr, nullptr, data, &got) != ERROR_SUCCESS || got > size) {
        FCHeap::free(data, 0);
        return nullptr;
    }
    // The count leaves out the two spare bytes.
    if (byteCount != nullptr)
        *byteCount = got;
    return data;
}

const FCString& FCRegistry::getString(const char* name)
{
    // Emptied first, so a missing value reads as an empty text. The returned reference is to this
    // member, and the next call overwrites it.
    m_lastValue.empty();
    FCHeapBlock data(queryValue(name));
    if (data.get() != nullptr)
        m_lastValue = static_cast<const char*>(data.get());
    return m_lastValue;
}

void FCRegistry::close()
{
    if (m_key == nullptr)
        return;
    RegCloseKey(m_key);
    m_key = nullptr;
    m_root = nullptr;
    m_subkey.empty();
    m_options = 0;
    m_className.empty();
    m_disposition = 0;
}
