#include "engine/scenario/FCStrReg.h"

#include "engine/scenario/RegisterArrayRules.h"

#include "core/Diagnostic.h"
#include "core/files/FCSignature.h"
#include "core/files/FileForm.h"

#include <climits>
#include <memory>
#include <new>

namespace {

const char* const tagName = "FCStrReg";
const char* const createWhere = "FCStrReg - create";
const char* const loadWhere = "FCStrReg - load";
// The serial form of an empty string is its 32-bit count alone.
const int smallestStoredString = 4;

// n empty strings, or NotEnoughMemoryException.
FCString* allocateElements(int n)
{
    FCString* elements = n <= (INT_MAX - 16) / static_cast<int>(sizeof(FCString))
        ? new (std::nothrow) FCString[n]
        : nullptr;
    if (elements == nullptr)
        throw NotEnoughMemoryException(createWhere);
    return elements;
}

} // namespace

FCStrReg::FCStrReg()
    : m_elements(nullptr), m_count(0)
{
}

FCStrReg::~FCStrReg()
{
    release();
}

void FCStrReg::release()
{
    delete[] m_elements;
    m_elements = nullptr;
    m_count = 0;
}

void FCStrReg::create(int n)
{
    if (n <= 0)
        return;
    release();
    m_elements = allocateElements(n);
    m_count = n;
}

FCString* FCStrReg::item(int index)
{
    if (isIndex(index))
        return &m_elements[index];
    RegisterArrayRules::showBadIndex("FCStrReg - item()", index, m_count, m_elements != nullptr);
    if (m_elements == nullptr)
        create(1);
    return &m_elements[0];
}

void FCStrReg::save(FCFile* file)
{
    if (!isOpenFile(file))
        return;
    FCSignature(tagName).write(file);
    file->write(&m_count, sizeof m_count);
    for (int i = 0; i < m_count; ++i)
        m_elements[i].write(file);
}

int FCStrReg::load(FCFile* file)
{
    if (!isOpenFile(file) || !FCSignature(tagName).check(file))
        return 0;
    int n = RegisterArrayRules::readCount(*file, smallestStoredString, loadWhere);
    if (n == 0) {
        release();
        return 1;
    }
    std::unique_ptr<FCString[]> fresh(allocateElements(n));
    for (int i = 0; i < n; ++i)
        fresh[i].read(file);
    release();
    m_elements = fresh.release();
    m_count = n;
    return 1;
}
