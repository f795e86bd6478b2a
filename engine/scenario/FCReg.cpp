#include "engine/scenario/FCReg.h"

#include "engine/scenario/RegisterArrayRules.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "core/files/FCSignature.h"
#include "core/files/FileForm.h"

#include <climits>
#include <memory>

namespace {

const char* const tagName = "FCReg";
const char* const createWhere = "FCReg - create";
const char* const loadWhere = "FCReg - load";

// n zeroed elements, or NotEnoughMemoryException.
int* allocateElements(int n)
{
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
    if (n <= 0)
        return;
    release();
    m_elements = allocateElements(n);
    m_count = n;
}

int* FCReg::item(int index)
{
    if (isIndex(index))
        return &m_elements[index];
    RegisterArrayRules::showBadIndex("FCReg - item()", index, m_count, m_elements != nullptr);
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
    if (!isOpenFile(file) || !FCSignature(tagName).check(file))
        return 0;
    int n = RegisterArrayRules::readCount(*file, sizeof(int), loadWhere);
    if (n == 0) {
        release();
        return 1;
    }
    std::unique_ptr<int, void (*)(void*)> fresh(allocateElements(n), freeHeapPointer);
    file->readExactly(fresh.get(), static_cast<DWORD>(n) * sizeof(int), loadWhere);
    release();
    m_elements = fresh.release();
    m_count = n;
    return 1;
}
