// Where the board and the controls go: a design for a 1024 x 768 screen, scaled to the
// screen the program runs on.
#pragma once

#include <cstdint>

extern int16_t SquareSide;
extern int16_t BoardSide;
extern int16_t BoardCorner_x;
extern int16_t BoardCorner_y;
extern int16_t BarWidth;
extern int16_t BarGap;
extern int16_t FirstBar_x;
extern int16_t FirstBar_y;
extern int16_t TextWindow_x;
extern int16_t TextWindow_y;
extern int16_t BitmapSide;
extern int16_t StretchedBitmapSide;

// Puts every layout value back to its design value.
void ResetLayoutToDesign();

// A design length across (x, width) or down (y, height) in pixels of a screen of the given
// size: 32-bit products, truncating divisions.
int32_t ScaleAcross(int32_t design, int32_t screenWidth);
int32_t ScaleDown(int32_t design, int32_t screenHeight);
