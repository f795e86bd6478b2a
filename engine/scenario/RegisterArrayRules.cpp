#include "engine/scenario/RegisterArrayRules.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/text/FCString.h"

namespace {

const UINT boxStyle = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;

} // namespace

namespace RegisterArrayRules {

void showBadIndex(const char* caption, int index, int count, bool created)
{
    if (!created) {
        MessageBoxA(nullptr,
            "レジスタ領域は、まだ create されていません\n代入時の悪影響をさけるため、１つの要素を持った領域を作成して\n処理を継続します。",
            caption, boxStyle);
        return;
    }
    FCString text("指定されたインデックス");
    text.appendInt(index);
    text.append("は\n本レジスタの範囲 0 ～ ");
    text.appendInt(count - 1);
    text.append("を越えています。\n０番インデックスが指定されたと仮定して処理を継続します。");
    MessageBoxA(nullptr, text.text(), caption, boxStyle);
}

int readCount(FCFile& file, int minimumElementBytes, const char* where)
{
    int count = 0;
    file.readExactly(&count, sizeof count, where);
    // In 64 bits, so that a count such as 0x40000001 cannot wrap to a small byte size.
    if (count < 0 || static_cast<long long>(count) * minimumElementBytes > file.bytesLeft())
        throw CannotReadException(where, file.name().text());
    return count;
}

} // namespace RegisterArrayRules
