#pragma once
// A named object whose name is the type tag written before serialised data (register
// arrays, surfaces, animation containers, the scenario's named objects). The tag is the
// name in the string file form.

#include "core/text/FCString.h"

class FCFile;

class FCSignature {
public:
    FCSignature();   // empty name
    explicit FCSignature(const char* name);
    virtual ~FCSignature();
    virtual void set(const FCString& name);   // shares the string
    virtual void set(const char* name);       // a copy, unit 256
    virtual int type() const;                 // 0
    virtual bool equals(const FCString& name) const;   // same representation or lstrcmp equal
    virtual bool equals(const char* name) const;
    // True, with the file behind the tag, when the tag at the file position is this name;
    // otherwise false with the position where it was, so another reader may try its tag.
    virtual bool check(FCFile* file) const;
    virtual const FCString& name() const;
    virtual void write(FCFile* file) const;
    virtual int read(FCFile* file);

private:
    FCString m_name;
    friend struct LayoutCheck<FCSignature>;
};
template<> struct LayoutCheck<FCSignature> {
    LAYOUT_SIZE(FCSignature, 16);
    LAYOUT_OFFSET(FCSignature, m_name, 4);
};

// Named objects are found by their name's text.
template<> struct FCListEquality<FCSignature> {
    static bool equal(const FCSignature& element, const FCSignature& given) { return element.equals(given.name()); }
};
