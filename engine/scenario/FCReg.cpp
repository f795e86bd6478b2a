/*
 * Owns a zero-initialised heap array of integers and stores it in a file as a tag, a count and the
 * elements. create and load replace the whole array, and release empties it; between calls
 * m_elements is null exactly when m_count is 0.
 */
#include "engine/scenario/FCReg.h"

#include "engine/scenario/RegisterArrayRules.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "core/ByteReader.h"
#include "core/files/FCSignature.h"
#include "core/files/FileForm.h"
#include "core/files/UxFileView.h"
#include "core/forms/RegisterArrayForm.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

const char* const tagName = "FCReg";
const char* const createWhere = "FCReg - create";
const char* const loadWhere = "FCReg - load";

// n zeroed elements, or NotEnoughMemoryException.
int* allocateElements(int n)
{
    // The limit is tested before multiplying, so an oversized count ends in the exception and not
    // in a wrapped, too small block.
    void* block = n <= INT_MAX / static_cast<int>(sizeof(int))
        ? FCHeap::malloc(static_cast<std::size_t>(n) * sizeof(int), FCHeap::zeroMemory)
        : nullptr;
    if (block == nullptr)
        throw NotEnoughMemoryException(createWhere);
    return static_cast<int*>(block);
}

} // namespace

FCReg::FCReg()
    : m_elements(nullptr), m_count(0)
{
}

FCReg::~FCReg()
{
    release();
}

void FCReg::release()
{
    FCHeap::free(m_elements, 0);
    m_elements = nullptr;
    m_count = 0;
}

void FCReg::create(int n)
{
    // A count of zero or less keeps the present array; it does not empty it.
    if (n <= 0)
        return;
    // The old array goes first, so if the allocation throws, the object is left empty.
    release();
    m_elements = allocateElements(n);
    m_count = n;
}

int* FCReg::item(int index)
{
    if (isIndex(index))
        return &m_elements[index];
    RegisterArrayRules::showBadIndex("FCReg - item()", index, m_count, m_elements != nullptr);
    // After the message a bad index is answered with element 0, and an empty array first gets one
    // zeroed element to point at.
    if (m_elements == nullptr)
        create(1);
    return &m_elements[0];
}

void FCReg::save(FCFile* file)
{
    if (!isOpenFile(file))
        return;
    FCSignature(tagName).write(file);
    file->write(&m_count, sizeof m_count);
    if (m_count > 0)
        file->write(m_elements, static_cast<DWORD>(m_count) * sizeof(int));
}

int FCReg::load(FCFile* file)
{
    if (!isOpenFile(file))
        return 0;
    UxFileView view(*file, loadWhere);
    ByteReader reader(view.data(), view.size(), loadWhere);
    std::vector<int32_t> values;
    try {
        if (!registerArrayForm::takeTag(reader, tagName))
            return 0;
        values = registerArrayForm::readIntegers(reader);
    } catch (const CannotReadException&) {
        // Thrown anew to name the file, which the reader was not given.
        throw CannotReadException(loadWhere, file->name().text());
    }
    const int n = static_cast<int>(values.size());
    // Allocated before release(), unlike in create(), so a failure up to here leaves the old
    // contents in place.
    int* fresh = n != 0 ? allocateElements(n) : nullptr;
    if (n != 0)
        std::memcpy(fresh, values.data(), values.size() * sizeof(int));
    release();
    m_elements = fresh;
    m_count = n;
    view.take(reader.offset());
    return 1;
}
