// UxRevealEffect: block dissolves, the cascade and lines in a random order.
#include "engine/effects/UxRevealEffect.h"

#include "core/values/FCRandom.h"

#include "core/Win32.h"

namespace {

// Down now, or pressed since the last look.
bool rightButtonPressed()
{
    return (GetAsyncKeyState(VK_RBUTTON) & 0x8001) != 0;
}

} // namespace

int UxRevealEffect::blockDissolve(const FCRect& rect, int blockWidth, int blockHeight, int limit)
{
    // A block size below 1 counts as finished, which also keeps the divisions below from dividing
    // by zero.
    if (blockWidth < 1 || blockHeight < 1)
        return 1;
    const int width = rect.width(), height = rect.height();
    // What is left over becomes a narrower last column or row: width 100 in blocks of 32 gives 4
    // columns, the last 4 pixels wide.
    const int lastWidth = width % blockWidth, lastHeight = height % blockHeight;
    const int columns = width / blockWidth + (lastWidth != 0 ? 1 : 0);
    const int rows = height / blockHeight + (lastHeight != 0 ? 1 : 0);
    FCRandom random;
    random.createPermutation(columns * rows);
    int painted = 0;
    bool stopped = false;
    // A pass is a batch of as many blocks as there are columns, scattered over the whole
    // rectangle, not one row of it. All passes together use up the permutation.
    for (int pass = 0; pass < rows && !stopped; ++pass) {
        for (int c = 0; c < columns; ++c) {
            const int k = random.nextPermutationValue();
            const int column = k % columns, row = k / columns;
            const int w = column == columns - 1 && lastWidth != 0 ? lastWidth : blockWidth;
            const int h = row == rows - 1 && lastHeight != 0 ? lastHeight : blockHeight;
            const int x = rect.left() + column * blockWidth, y = rect.top() + row * blockHeight;
            paintUnpaced(FCRect(x, y, x + w, y + h));
            // The count is compared before it grows, so a limit of 600 stops after block 601. A
            // limit of 0 never stops the loop.
            if (limit > 0 && painted++ >= limit) {
                stopped = true;
                break;
            }
        }
        showPieces();
        if (rightButtonPressed())
            return 1;
    }
    return limit == 0 ? 1 : 0;
}

void UxRevealEffect::blockCascade(const FCRect& rect, bool withPrelude)
{
    if (withPrelude)
        linePrelude(rect);
    // For 640 x 480 the limits are 600, 600 and 300. An area below 512 gives limit 0, so the first
    // stage paints everything in 4-pixel blocks, returns 1 and ends the cascade.
    const int area = rect.width() * rect.height();
    if (blockDissolve(rect, 4, 4, area / 512) != 0)
        return;
    if (blockDissolve(rect, 8, 8, area / 512) != 0)
        return;
    if (blockDissolve(rect, 16, 16, area / 1024) != 0)
        return;
    // No limit here: this stage covers what the limited ones left.
    blockDissolve(rect, 32, 32, 0);
}

void UxRevealEffect::randomLines(const FCRect& rect, bool columns)
{
    const int count = columns ? rect.width() : rect.height();
    FCRandom random;
    random.createPermutation(count);
    for (int n = 0; n < count; ++n) {
        const int k = random.nextPermutationValue();
        if (columns)
            paintUnpaced(FCRect(rect.left() + k, rect.top(), rect.left() + k + 1, rect.bottom()));
        else
            paintUnpaced(FCRect(rect.left(), rect.top() + k, rect.right(), rect.top() + k + 1));
    }
    // Shows the last lines, which may still be waiting for a frame's time to pass.
    showPieces();
}

void UxRevealEffect::randomRowsReveal(const FCRect& rect)
{
    randomLines(rect, false);
}

void UxRevealEffect::randomColumnsReveal(const FCRect& rect)
{
    randomLines(rect, true);
}
