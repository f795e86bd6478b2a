#pragma once
// The flag word of the surfaces' rectangle-to-rectangle copies (stretchBlt, stretchTo and
// the layer holder's scaleTo): which planes are copied. Scenario code passes the same bits.

enum StretchFlag : int {
    stretchColor = 0x1,
    stretchAlpha = 0x2,          // the alpha plane, when the source has one (an 8-bit source's of 0..255)
    stretchAlphaLevels = 0x80,   // with stretchAlpha from an 8-bit into a 32-bit surface: a 17-level
                                 // plane is copied too, and the target's plane then turned to bytes
    stretchColorAndAlpha = stretchColor | stretchAlpha,
};
