#pragma once
// One registry key under a root key, with string and raw values. openKey opens an existing
// key for reading (a look-up never creates keys); createKey opens or creates it for writing.

#include "core/text/FCString.h"

#include "core/Win32.h"

class FCRegistry {
public:
    FCRegistry();
    virtual ~FCRegistry();   // close

    bool openKey(HKEY root, const char* subkey);   // KEY_READ; false, nothing open, when missing
    bool createKey(HKEY root, const char* subkey, DWORD options, const char* className);   // KEY_ALL_ACCESS

    LONG setValue(const char* name, DWORD type, const void* data, DWORD byteCount);
    LONG setString(const char* name, const FCString& text);   // REG_SZ with its terminating zero
    LONG setString(const char* name, const char* text);

    // The value's bytes in a new block (FCHeap::free it), with two zero bytes beyond the
    // value so that a text is terminated; null when no key is open or the value is missing.
    BYTE* queryValue(const char* name, DWORD* byteCount = nullptr);
    const FCString& getString(const char* name);   // empty when missing; the text up to its first zero

    void close();

    bool isOpen() const { return m_key != nullptr; }
    DWORD disposition() const { return m_disposition; }   // REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY

private:
    FCRegistry(const FCRegistry&) = delete;
    FCRegistry& operator=(const FCRegistry&) = delete;

    HKEY m_root;             // borrowed predefined key, or a key of the caller's
    FCString m_subkey;
    DWORD m_options;         // REG_OPTION_* of createKey
    FCString m_className;
    HKEY m_key;              // owned; null when no key is open
    DWORD m_disposition;     // from createKey
    FCString m_lastValue;    // what getString read last
    friend struct LayoutCheck<FCRegistry>;
};
// The listed fields only: what may follow them is this class's own.
template<> struct LayoutCheck<FCRegistry> {
    LAYOUT_OFFSET(FCRegistry, m_root, 4);
    LAYOUT_OFFSET(FCRegistry, m_subkey, 8);
    LAYOUT_OFFSET(FCRegistry, m_options, 20);
    LAYOUT_OFFSET(FCRegistry, m_className, 24);
    LAYOUT_OFFSET(FCRegistry, m_key, 36);
    LAYOUT_OFFSET(FCRegistry, m_disposition, 40);
    LAYOUT_OFFSET(FCRegistry, m_lastValue, 44);
};
