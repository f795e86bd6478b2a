#pragma once
// A string tagged with a 32-bit id (-1 by default): the command-line tokens and id-tagged
// string lists. Lists find these by id.

#include "core/text/FCString.h"

class FCIdString : public FCString {
public:
    FCIdString() : m_id(-1) {}
    FCIdString(const char* text, int id) : FCString(text), m_id(id) {}
    using FCString::operator=;   // the text alone; the id stays

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

private:
    int m_id;   // -1 until set
    friend struct LayoutCheck<FCIdString>;
};
template<> struct LayoutCheck<FCIdString> {
    LAYOUT_SIZE(FCIdString, 16);
    LAYOUT_OFFSET(FCIdString, m_id, 12);
};

template<> struct FCListEquality<FCIdString> {
    static bool equal(const FCIdString& element, const FCIdString& given) { return element.id() == given.id(); }
};
