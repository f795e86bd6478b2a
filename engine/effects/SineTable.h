#pragma once
// The effects' sine table: sin(i degrees) x 65536 for i = 0..359, truncated towards zero.
// The angle is formed from pi in single precision and the sine and product in double, which
// puts entries 30 and 210 at +-32768, 150 and 330 at +-32767, and 90 and 270 at +-65535:
// the flips' squash depends on these exact values.

int effectSine(int degrees);   // degrees >= 0; taken mod 360
