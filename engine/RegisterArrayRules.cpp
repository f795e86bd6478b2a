#include "engine/RegisterArrayRules.h"

#include "core/FCString.h"
#include "core/FileForm.h"

namespace {

const UINT boxStyle = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;

// Bytes from the file position to the end of the file.
long long bytesLeft(const FCFile& file)
{
    LARGE_INTEGER position = {};
    LARGE_INTEGER size = {};
    LARGE_INTEGER none = {};
    if (!SetFilePointerEx(file.handle(), none, &position, FILE_CURRENT) || !GetFileSizeEx(file.handle(), &size))
        return 0;
    return size.QuadPart > position.QuadPart ? size.QuadPart - position.QuadPart : 0;
}

} // namespace

namespace RegisterArrayRules {

void showIndexOutOfRange(const char* caption, int index, int count)
{
    FCString text("指定されたインデックス");
    text.appendInt(index);
    text.append("は\n本レジスタの範囲 0 ～ ");
    text.appendInt(count - 1);
    text.append("を越えています。\n０番インデックスが指定されたと仮定して処理を継続します。");
    MessageBoxA(nullptr, text.text(), caption, boxStyle);
}

void showNotCreated(const char* caption)
{
    MessageBoxA(nullptr,
        "レジスタ領域は、まだ create されていません\n代入時の悪影響をさけるため、１つの要素を持った領域を作成して\n処理を継続します。",
        caption, boxStyle);
}

int readCount(FCFile& file, int minimumElementBytes)
{
    int count = 0;
    readWhole(file, &count, sizeof count);
    // In 64 bits, so that a count such as 0x40000001 cannot wrap to a small byte size.
    if (count < 0 || static_cast<long long>(count) * minimumElementBytes > bytesLeft(file))
        throwDamagedForm(file);
    return count;
}

} // namespace RegisterArrayRules
