#pragma once
// The one clipping rule of every surface copy (8 to 8, 8 to 32 and 32 to 32 bits).
// Pure code: no window calls.

namespace pixel {

// Adjusts the target origin (dx, dy), the source origin (sx, sy) and the size in place so
// that the copy stays inside both pictures; false when nothing is left to copy.
// A negative origin moves both origins of that axis by the same amount, so the pair keeps
// its offset and the more negative one becomes 0.
bool clipCopy(int& dx, int& dy, int& sx, int& sy, int& width, int& height,
    int targetWidth, int targetHeight, int sourceWidth, int sourceHeight);

// Cuts a clipped copy's size so that a plane laid with its origin at (x, y), x and y not
// negative, covers it (a mask over the target, a protect plane over the source); false when
// nothing is left.
inline bool clipToPlane(int x, int y, int planeWidth, int planeHeight, int& width, int& height)
{
    width = width < planeWidth - x ? width : planeWidth - x;
    height = height < planeHeight - y ? height : planeHeight - y;
    return width > 0 && height > 0;
}

// Covers an area with copies of a tile: whole tiles row by row, each row ended by a piece of
// the remaining width; then pieces of the remaining height under the last whole row, the
// corner last. piece(x, y, width, height) copies the tile's top-left part of that size.
template <class Piece>
void eachTilePiece(int left, int top, int areaWidth, int areaHeight, int tileWidth, int tileHeight, Piece piece)
{
    if (tileWidth <= 0 || tileHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return;
    const int columns = areaWidth / tileWidth, rows = areaHeight / tileHeight;
    const int restWidth = areaWidth % tileWidth, restHeight = areaHeight % tileHeight;
    auto row = [&](int y, int height) {
        for (int i = 0; i < columns; ++i)
            piece(left + i * tileWidth, y, tileWidth, height);
        if (restWidth > 0)
            piece(left + columns * tileWidth, y, restWidth, height);
    };
    for (int j = 0; j < rows; ++j)
        row(top + j * tileHeight, tileHeight);
    if (restHeight > 0)
        row(top + rows * tileHeight, restHeight);
}

} // namespace pixel
