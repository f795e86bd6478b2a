// UxRevealEffect: dispatch, wipes and line sweeps.
#include "engine/effects/UxRevealEffect.h"

#include "core/threads/FCTickTimer.h"
#include "core/window/FCVWin.h"

#include <mmsystem.h>

namespace {

constexpr DWORD wipeStepMs = 20;
constexpr int wipeSteps = 8;
constexpr int sweepStep = 2;
constexpr int sweepSleepEvery = 6;
constexpr DWORD preludePauseMs = 50;

// The pieces of step i (1..7) of a wipe: up to four rectangles, in painting order.
int wipePieces(const FCRect& r, int code, int i, int w, int h, FCRect* out)
{
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom();
    // The halves serve the wipes that close in from two opposite edges. At width 640, w is 80 and
    // step 7 takes 280 pixels from each edge, leaving 80 in the middle for the last step.
    const int iw = i * w, ih = i * h, halfW = i * w / 2, halfH = i * h / 2;
    const int x0 = L + (R - L - iw) / 2, y0 = T + (B - ih - T) / 2;
    if (code >= 10 && code <= 17) {   // from a side or a corner
        out[0] = UxRevealEffect::sidePiece(r, code - 10, i, w, h);
        return 1;
    }
    switch (code) {
    case 18: out[0] = FCRect(L, y0, R, y0 + ih); return 1;
    case 19: out[0] = FCRect(x0, T, x0 + iw, B); return 1;
    case 20: out[0] = FCRect(x0, y0, x0 + iw, y0 + ih); return 1;
    case 21:
        out[0] = FCRect(L, T, R, T + halfH);
        out[1] = FCRect(L, B - halfH, R, B);
        return 2;
    case 22:
        out[0] = FCRect(L, T, L + halfW, B);
        out[1] = FCRect(R - halfW, T, R, B);
        return 2;
    // A frame closing in from all four edges; its strips overlap in the corners.
    default:   // 23
        out[0] = FCRect(L, T, R, T + halfH);
        out[1] = FCRect(L, T, L + halfW, B);
        out[2] = FCRect(L, B - halfH, R, B);
        out[3] = FCRect(R - halfW, T, R, B);
        return 4;
    }
}

} // namespace

FCRect UxRevealEffect::sidePiece(const FCRect& r, int side, int i, int w, int h)
{
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom(), iw = i * w, ih = i * h;
    switch (side) {
    case 0: return FCRect(L, T, L + iw, T + ih);
    case 1: return FCRect(L, T, L + iw, B);
    case 2: return FCRect(L, B - ih, L + iw, B);
    case 3: return FCRect(L, B - ih, R, B);
    case 4: return FCRect(R - iw, B - ih, R, B);
    case 5: return FCRect(R - iw, T, R, B);
    case 6: return FCRect(R - iw, T, R, T + ih);
    default: return FCRect(L, T, R, T + ih);   // 7
    }
}

void UxRevealEffect::paint(const FCRect& piece)
{
    m_window.redraw(&piece.rect(), FALSE);
}

// Only marks the piece for painting unless a frame's time has passed, so a run of these must end
// with showPieces or its last pieces stay waiting.
void UxRevealEffect::paintUnpaced(const FCRect& piece)
{
    m_window.invalidate(&piece.rect(), FALSE);
    m_waiting = true;
    // The unsigned difference stays right when timeGetTime wraps round to 0.
    if (timeGetTime() - m_shownMs >= frameMs)
        showPieces();
}

void UxRevealEffect::showPieces()
{
    if (!m_waiting)
        return;
    m_window.update();
    // Read after the update, so the time spent painting does not count towards the next frame.
    m_shownMs = timeGetTime();
    m_waiting = false;
}

void UxRevealEffect::run(const FCRect& rect, int code)
{
    if (code >= wipeFirst && code <= wipeLast) {
        wipe(rect, code);
        return;
    }
    switch (code) {
    case cascade:
    case cascadeAfterLines:
        blockCascade(rect, code == cascadeAfterLines);
        break;
    case dissolveFirst:
    case dissolveFirst + 1:
    case dissolveFirst + 2:
    case dissolveFirst + 3:
    case dissolveAfterLines:
    case dissolveAfterLines + 1:
    case dissolveAfterLines + 2:
    case dissolveAfterLines + 3: {
        // Both groups of four share one size rule because they start 4 apart: 42 gives 32 >> 2 =
        // 8, and 46 gives 6 % 4 = 2, so 8 again.
        const int size = 32 >> ((code - dissolveFirst) % 4);
        if (code >= dissolveAfterLines)
            linePrelude(rect);
        blockDissolve(rect, size, size, 0);
        break;
    }
    case randomRows:
        randomRowsReveal(rect);
        break;
    case randomColumns:
        randomColumnsReveal(rect);
        break;
    case rowSweeps:
    case columnSweeps:
    case columnAndRowSweeps:
        lineSweepReveal(rect, code);
        break;
    default:   // composeOnly and codes without a reveal
        break;
    }
}

void UxRevealEffect::wipe(const FCRect& rect, int code)
{
    const int grow = code == 20 || code == 23 ? 2 : 0;
    // The division drops up to 7 pixels, which the last step makes good by painting the whole
    // rectangle. Under 8 pixels it can give 0, hence the minimum of 1 below.
    int w = rect.width() / 8 + grow, h = rect.height() / 8 + grow;
    if (w < 1)
        w = 1;
    if (h < 1)
        h = 1;
    for (int i = 1; i <= wipeSteps; ++i) {
        FCTickTimer pace;
        if (i == wipeSteps) {
            paint(rect);
        } else {
            FCRect pieces[4];
            const int count = wipePieces(rect, code, i, w, h, pieces);
            for (int p = 0; p < count; ++p)
                paint(pieces[p]);
        }
        pace.wait(wipeStepMs);
    }
}

// With a pause interval each line is painted at once; without one it joins the batch that
// showPieces puts on the screen.
void UxRevealEffect::sweepLine(const FCRect& line, int sleepEvery, int paintedBefore)
{
    if (sleepEvery <= 0) {
        paintUnpaced(line);
        return;
    }
    paint(line);
    if (paintedBefore % sleepEvery == 0)
        Sleep(1);
}

void UxRevealEffect::sweepColumns(const FCRect& rect, int from, int to, int step, int sleepEvery)
{
    // A step of 0 would never reach the end of the loop.
    if (step <= 0)
        return;
    // The sign comes from the two ends, so callers pass a positive step both ways. Equal ends
    // paint nothing.
    const int direction = from < to ? step : -step;
    int painted = 0;
    // The end itself is left out: from 639 to 0 in steps of 2, the last column is 1.
    for (int x = from; from < to ? x < to : x > to; x += direction)
        sweepLine(FCRect(rect.left() + x, rect.top(), rect.left() + x + 1, rect.bottom()), sleepEvery, painted++);
    // Needed for the unpaced lines; after paced ones nothing is waiting and it returns at once.
    showPieces();
}

void UxRevealEffect::sweepRows(const FCRect& rect, int from, int to, int step, int sleepEvery)
{
    if (step <= 0)
        return;
    const int direction = from < to ? step : -step;
    int painted = 0;
    for (int y = from; from < to ? y < to : y > to; y += direction)
        sweepLine(FCRect(rect.left(), rect.top() + y, rect.right(), rect.top() + y + 1), sleepEvery, painted++);
    showPieces();
}

// Paints the even columns, then the even rows, so only pixels with both an odd column and an odd
// row still show the old screen: one in four. The pause lets that mesh be seen before the blocks
// start.
void UxRevealEffect::linePrelude(const FCRect& rect)
{
    sweepColumns(rect, 0, rect.width(), sweepStep, 0);
    sweepRows(rect, 0, rect.height(), sweepStep, 0);
    Sleep(preludePauseMs);
}

void UxRevealEffect::lineSweepReveal(const FCRect& rect, int code)
{
    const int width = rect.width(), height = rect.height();
    // The odd lines from the last one back to line 1; a single line has none.
    const int lastOddColumn = width - width % 2 - 1, lastOddRow = height - height % 2 - 1;
    if (code == rowSweeps) {
        sweepRows(rect, 0, height, sweepStep, sweepSleepEvery);
        // The way back fills the odd rows that the first sweep skipped. Height 480 starts at 479
        // and ends at 1.
        if (lastOddRow > 0)
            sweepRows(rect, lastOddRow, 0, sweepStep, sweepSleepEvery);
    } else {
        sweepColumns(rect, 0, width, sweepStep, sweepSleepEvery);
        // The even rows go between the two column sweeps, so the way back only has the remaining
        // quarter of the pixels left to change.
        if (code == columnAndRowSweeps)
            sweepRows(rect, 0, height, sweepStep, sweepSleepEvery);
        // Widths 640 and 641 both start at 639; width 1 gives -1 and skips the sweep.
        if (lastOddColumn > 0)
            sweepColumns(rect, lastOddColumn, 0, sweepStep, sweepSleepEvery);
    }
    paint(rect);
}
