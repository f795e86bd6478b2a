/*
 * Holds a name, writes it to a file and tests whether the same name is stored next. A match in
 * check consumes the stored name, so the caller reads on behind it; a mismatch found after reading
 * rewinds. Unlike check, read loads straight into the held name and compares nothing.
 */
#include "core/FCSignature.h"

#include "core/FCFile.h"

namespace {

// Puts the file position back where it was unless the read was taken.
class PositionRestorer {
public:
    explicit PositionRestorer(HANDLE file) : m_file(file), m_high(0)
    {
        // Moving by zero bytes only reports the position: the low half is returned, the high half
        // lands in m_high.
        m_low = SetFilePointer(m_file, 0, &m_high, FILE_CURRENT);
    }
    ~PositionRestorer()
    {
        if (m_file != nullptr)
            SetFilePointer(m_file, static_cast<LONG>(m_low), &m_high, FILE_BEGIN);
    }
    void keep() { m_file = nullptr; }

private:
    HANDLE m_file;   // borrowed from the FCFile; null once the position is kept
    DWORD m_low;
    LONG m_high;
};

} // namespace

FCSignature::FCSignature() = default;

FCSignature::FCSignature(const char* name)
    : m_name(name)
{
}

FCSignature::~FCSignature() = default;

void FCSignature::set(const FCString& name)
{
    m_name = name;
}

void FCSignature::set(const char* name)
{
    m_name.create(256, name);
}

int FCSignature::type() const
{
    return 0;
}

bool FCSignature::equals(const FCString& name) const
{
    return m_name == name;
}

bool FCSignature::equals(const char* name) const
{
    return m_name == (name != nullptr ? name : "");
}

bool FCSignature::check(FCFile* file) const
{
    if (file == nullptr || !file->isOpen())
        return false;
    if (FCString::peekLength(file) != m_name.length())
        return false;
    // Set up before the read, so a differing name of equal length still leaves the file where the
    // name starts.
    PositionRestorer restorer(file->handle());
    FCString stored;
    stored.read(file);
    if (!equals(stored))
        return false;
    restorer.keep();
    return true;
}

const FCString& FCSignature::name() const
{
    return m_name;
}

void FCSignature::write(FCFile* file) const
{
    m_name.write(file);
}

int FCSignature::read(FCFile* file)
{
    return m_name.read(file);
}
