/*
 * Compares a name with the tag stored at a file's position and moves the file on only when they
 * match. The length is peeked at first, then the whole tag is read, with a guard object that seeks
 * back unless told to keep the new position.
 */
#include "core/files/FCSignature.h"

#include "core/files/FCFile.h"

namespace {

// Puts the file position back where it was unless the read was taken.
class PositionRestorer {
public:
    explicit PositionRestorer(FCFile* file) : m_file(file), m_position(file->position()) {}
    ~PositionRestorer()
    {
        if (m_file != nullptr)
            m_file->seek(m_position);
    }
    void keep() { m_file = nullptr; }

private:
    FCFile* m_file;   // borrowed; null once the position is kept
    long long m_position;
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
    // Null is compared as the empty name.
    return m_name == (name != nullptr ? name : "");
}

bool FCSignature::check(FCFile* file) const
{
    if (file == nullptr || !file->isOpen())
        return false;
    // The guard is made only after this test, so peekLength itself has to leave the position
    // alone.
    if (FCString::peekLength(file) != m_name.length())
        return false;
    // Until keep is called, leaving by return or by exception seeks back.
    PositionRestorer restorer(file);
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
