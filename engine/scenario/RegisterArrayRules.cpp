/*
 * Tells the user about a bad register index in a modal box, so the calling thread waits until it
 * is closed.
 */
#include "engine/scenario/RegisterArrayRules.h"

#include "core/text/FCString.h"

#include "core/Win32.h"

namespace {

const UINT boxStyle = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;

} // namespace

namespace RegisterArrayRules {

void showBadIndex(const char* caption, int index, int count, bool created)
{
    // Checked first because a count of 0 would give the range 0 to -1.
    if (!created) {
        MessageBoxA(nullptr,
            "レジスタ領域は、まだ create されていません\n代入時の悪影響をさけるため、１つの要素を持った領域を作成して\n処理を継続します。",
            caption, boxStyle);
        return;
    }
    FCString text("指定されたインデックス");
    text.appendInt(index);
    text.append("は\n本レジスタの範囲 0 ～ ");
    // The last valid index: a count of 5 shows 0 to 4.
    text.appendInt(count - 1);
    text.append("を越えています。\n０番インデックスが指定されたと仮定して処理を継続します。");
    MessageBoxA(nullptr, text.text(), caption, boxStyle);
}

} // namespace RegisterArrayRules
