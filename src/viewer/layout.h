// Where the board and the controls go: a design for a 1024 x 768 screen, scaled to the
// screen the program runs on.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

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

// The width every formula uses: a screen wider than 4:3 is laid out as if it were only as
// wide as 4:3 of its height, so that the board and the panes below it fit its height.
int32_t LayoutWidth(int32_t screenWidth, int32_t screenHeight);

// The design again, then the board's square and the pieces scaled to the width.
void ScaleBoardTo(int32_t layoutWidth);

// A design length across (x, width) or down (y, height) in pixels of a screen of the given
// size: 32-bit products, truncating divisions.
int32_t ScaleAcross(int32_t design, int32_t screenWidth);
int32_t ScaleDown(int32_t design, int32_t screenHeight);

// The rectangles of the window's controls, in client pixels, and the window's size.
struct ControlPlaces {
    TRect moveBar;
    TRect moveLabel;
    TRect gameBar;
    TRect gameLabel;
    TRect gameText;
    TRect scoreLabel;
    TRect clockLabel;
    TRect headerText;
    TRect reverseButton;
    TRect nextGameButton;
    TSize window;
};

// Places the controls for a screen of the given layout width and height, from the board's
// size that ScaleBoardTo left.
ControlPlaces PlaceControls(int32_t layoutWidth, int32_t screenHeight);

// The window made for a screen of the given layout width and height: 970 x 760 of the design.
TSize WindowSizeFor(int32_t layoutWidth, int32_t screenHeight);
// The smallest screen whose window (970 x 760 of the design) has the given size.
TSize ScreenGivingWindow(TSize window);
