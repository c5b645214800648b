#include "layout.h"

namespace {

constexpr int32_t DesignWidth = 1024;
constexpr int32_t DesignHeight = 768;

} // namespace

int16_t SquareSide;
int16_t BoardSide;
int16_t BoardCorner_x;
int16_t BoardCorner_y;
int16_t BarWidth;
int16_t BarGap;
int16_t FirstBar_x;
int16_t FirstBar_y;
int16_t TextWindow_x;
int16_t TextWindow_y;
int16_t BitmapSide;
int16_t StretchedBitmapSide;

void ResetLayoutToDesign() {
    SquareSide = 48;
    BoardSide = SquareSide * 8;
    BoardCorner_x = 20;
    BoardCorner_y = 40;
    BarWidth = 100;
    BarGap = 30;
    FirstBar_x = BoardCorner_x + BoardSide + SquareSide;
    FirstBar_y = 40;
    TextWindow_x = 20;
    TextWindow_y = BoardSide + FirstBar_y + 55;
    BitmapSide = 32;
    StretchedBitmapSide = BitmapSide;
}

namespace {

// The design values hold from the program's start on, before any window is made.
const bool designAtStart = (ResetLayoutToDesign(), true);

} // namespace

int32_t ScaleAcross(int32_t design, int32_t screenWidth) {
    return design * screenWidth / DesignWidth;
}

int32_t ScaleDown(int32_t design, int32_t screenHeight) {
    return design * screenHeight / DesignHeight;
}
