#pragma once
// Two texts in one record (the rows of the message and About dialogs): the string itself
// holds the text, the second member the name.

#include "core/text/FCString.h"

class UxPairString : public FCString {
public:
    using FCString::operator=;   // the text alone

    void set(const char* name, const char* text)
    {
        FCString::operator=(text);
        m_name = name;
    }
    const FCString& name() const { return m_name; }

private:
    FCString m_name;   // the second text
    friend struct LayoutCheck<UxPairString>;
};
template<> struct LayoutCheck<UxPairString> {
    LAYOUT_SIZE(UxPairString, 24);
    LAYOUT_OFFSET(UxPairString, m_name, 12);
};
