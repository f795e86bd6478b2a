#pragma once
// What a flip squashes its picture over: a picture copied in opaque first, or else a fill of
// one palette index.

class FCVSurface;

struct UxFlipBackground {
    const FCVSurface* picture;   // borrowed; null: the index
    int index;                   // 0..255
};
