/*
 * Holds an owned array of strings and moves it to and from a file. The pointer and the count
 * change together: a null array has count 0, and a non-null one has at least one element, which
 * item relies on for its fallback. Loading parses and copies everything before it touches the
 * current array.
 */
#include "engine/scenario/FCStrReg.h"

#include "engine/scenario/RegisterArrayRules.h"

#include "core/Diagnostic.h"
#include "core/ByteReader.h"
#include "core/files/FCSignature.h"
#include "core/files/FileForm.h"
#include "core/files/UxFileView.h"
#include "core/forms/RegisterArrayForm.h"

#include <climits>
#include <memory>
#include <new>
#include <vector>

namespace {

const char* const tagName = "FCStrReg";
const char* const createWhere = "FCStrReg - create";
const char* const loadWhere = "FCStrReg - load";

// n empty strings, or NotEnoughMemoryException.
FCString* allocateElements(int n)
{
    // Keeps the array's byte size within an int: with 12-byte strings on i686, n may be at most
    // 178956969.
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
    // The old strings go first, so if the allocation throws, the registers are left empty with
    // count 0.
    release();
    m_elements = allocateElements(n);
    m_count = n;
}

FCString* FCStrReg::item(int index)
{
    if (isIndex(index))
        return &m_elements[index];
    RegisterArrayRules::showBadIndex("FCStrReg - item()", index, m_count, m_elements != nullptr);
    // Without this, element 0 would not exist for the return below.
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
    if (!isOpenFile(file))
        return 0;
    UxFileView view(*file, loadWhere);
    ByteReader reader(view.data(), view.size(), loadWhere);
    std::vector<serialString::Text> texts;
    try {
        if (!registerArrayForm::takeTag(reader, tagName))
            return 0;
        texts = registerArrayForm::readTexts(reader);
    } catch (const CannotReadException&) {
        throw CannotReadException(loadWhere, file->name().text());
    }
    const int n = static_cast<int>(texts.size());
    // A saved count of 0 gives a null array, the same state as after release.
    std::unique_ptr<FCString[]> fresh(n != 0 ? allocateElements(n) : nullptr);
    for (int i = 0; i < n; ++i)
        fresh[i] = texts[i].text;   // zero-terminated in the view
    // Nothing that can throw may move below this line until the new array is in place, or the old
    // strings would be lost.
    release();
    m_elements = fresh.release();
    m_count = n;
    view.take(reader.offset());
    return 1;
}
