// UxMessageDialog: the numbers and texts of the program's own version resource.

#include "core/window/dialogs/UxMessageDialog.h"

#include <vector>

namespace {

// The program's version block, read once per call; empty when it has none.
class VersionBlock {
public:
    // A null module means the running program's own file. Without a version resource the size is 0
    // and the block stays empty.
    VersionBlock()
    {
        char file[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, file, MAX_PATH);
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA(file, &ignored);
        if (size == 0)
            return;
        m_data.resize(size);
        // A failed read empties the buffer again, because exists and value take any data for a
        // valid block.
        if (!GetFileVersionInfoA(file, 0, size, m_data.data()))
            m_data.clear();
    }
    bool exists() const { return !m_data.empty(); }
    // A value of the Japanese Unicode block; false when it is missing.
    bool value(const char* name, FCString& out)
    {
        if (m_data.empty())
            return false;
        // The hexadecimal language 0411 and code page 04b0 (1200) are fixed, so strings stored
        // under another pair are not found. A miss leaves out untouched.
        FCString path("\\StringFileInfo\\041104b0\\");
        path.append(name);
        void* text = nullptr;
        UINT length = 0;
        if (!VerQueryValueA(m_data.data(), path.text(), &text, &length) || text == nullptr)
            return false;
        out = static_cast<const char*>(text);
        return true;
    }

private:
    std::vector<char> m_data;
};

} // namespace

// Numbers are split at commas only and missing ones become 0: "3,1" gives 3, 1, 0, 0, while "1.2"
// gives 1, 0, 0, 0. All four pointers must be valid.
void UxMessageDialog::parseFileVersion(const char* value, int* a, int* b, int* c, int* d)
{
    FCString text(value);
    int* numbers[] = {a, b, c, d};
    *numbers[0] = text.toInt(false);
    for (int i = 1; i < 4; ++i) {
        if (text.findChar(',') == nullptr) {
            *numbers[i] = 0;
            continue;
        }
        text.skipAnyOf(",");
        *numbers[i] = text.toInt(true);
    }
}

bool UxMessageDialog::readFileVersion(int* a, int* b, int* c, int* d)
{
    VersionBlock block;
    FCString value;
    // On failure the four numbers keep the caller's values.
    if (!block.value("FileVersion", value))
        return false;
    parseFileVersion(value.text(), a, b, c, d);
    return true;
}

bool UxMessageDialog::readVersionStrings(int* a, int* b, int* c, int* d, FCString& company, FCString& internalName,
    FCString& legalNotice)
{
    VersionBlock block;
    if (!block.exists())
        return false;
    FCString value;
    // True is returned whenever a version block exists, even if some values are missing from it.
    // Those outputs keep what the caller put in, so set defaults before the call.
    if (block.value("FileVersion", value))
        parseFileVersion(value.text(), a, b, c, d);
    block.value("CompanyName", company);
    block.value("LegalCopyright", legalNotice);
    block.value("InternalName", internalName);
    return true;
}
