#pragma once
// The reveal effects of a window whose picture is already composed: the window is painted
// piece by piece (wipes, block dissolves, line sweeps) through its redraw slot, so that the
// old screen gives way to the new picture. Runs on the caller's thread and sleeps between
// steps; the window's own thread paints. The caller paints the whole rectangle at the end,
// so an aborted reveal still leaves the new picture.
//
// Pieces that come without a pause between them (the blocks of a dissolve, lines in a random
// order, the prelude's lines) are invalidated one by one and share the window's update: the
// window is updated once a frame's time has passed since its last update, and at the end of
// each pass of blocks, so that every pass is on the screen before the right button is asked.
// An update per piece would cost each piece a round trip to the window's thread.

#include "core/values/FCRect.h"

class FCVWin;

class UxRevealEffect {
public:
    enum : int {
        wipeFirst = 10,          // 10..23: eight-step wipes from sides, corners and the middle
        wipeLast = 23,
        cascade = 38,            // stages of growing blocks
        cascadeAfterLines = 39,
        dissolveFirst = 40,      // 40..43: blocks of 32, 16, 8, 4 pixels
        dissolveAfterLines = 44, // 44..47: the same after the line prelude
        randomRows = 48,
        randomColumns = 49,
        rowSweeps = 50,
        columnSweeps = 51,
        columnAndRowSweeps = 52,
        composeOnly = 255,
    };

    explicit UxRevealEffect(FCVWin& window) : m_window(window) {}

    // The reveal of code over rect; codes that are no reveal paint nothing.
    void run(const FCRect& rect, int code);

    void wipe(const FCRect& rect, int code);
    // Step i of a wipe from a side or a corner of r, which also places a layer's slides:
    // the part i * w wide and i * h high at the top-left corner (side 0), then round through
    // the left, the bottom-left, the bottom, the bottom-right, the right, the top-right and
    // the top (side 7).
    static FCRect sidePiece(const FCRect& r, int side, int i, int w, int h);
    // One-pixel columns (rows) at rect.left + x for x = from, from +- step, ... short of to;
    // a 1 ms sleep after the first of every sleepEvery lines (none when 0).
    void sweepColumns(const FCRect& rect, int from, int to, int step, int sleepEvery);
    void sweepRows(const FCRect& rect, int from, int to, int step, int sleepEvery);
    // Blocks of bw x bh in a random order; with a limit, limit + 1 blocks. 1 when the picture
    // is finished or the right button aborts it, 0 when the limit stopped it.
    int blockDissolve(const FCRect& rect, int blockWidth, int blockHeight, int limit);
    void blockCascade(const FCRect& rect, bool withPrelude);
    void randomRowsReveal(const FCRect& rect);
    void randomColumnsReveal(const FCRect& rect);
    void lineSweepReveal(const FCRect& rect, int code);

private:
    enum : DWORD { frameMs = 16 };   // a frame of a 60 Hz display

    void paint(const FCRect& piece);
    // A piece of a run without pauses; showPieces puts those still waiting on the screen.
    void paintUnpaced(const FCRect& piece);
    void showPieces();
    // One line of a sweep: painted, with the pause after it, or without pauses.
    void sweepLine(const FCRect& line, int sleepEvery, int paintedBefore);
    void linePrelude(const FCRect& rect);
    // The 1-pixel lines of one axis in a random order.
    void randomLines(const FCRect& rect, bool columns);

    FCVWin& m_window;        // borrowed from the caller
    DWORD m_shownMs = 0;     // timeGetTime at the window's last update
    bool m_waiting = false;  // pieces invalidated since then
};
