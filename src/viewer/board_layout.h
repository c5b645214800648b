// Where the board and the controls go: a design for a 1024 x 768 screen, scaled to the
// screen the window is laid out for, as one value that each window keeps for itself; and for
// a window wider than 4:3, a wide layout with the board as high as the client area and the
// controls in a column to its right.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/geometry.h"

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
    // The narrow column beside the board, as high as the board: the side to move is marked at
    // its top or bottom end. In the wide layout it stands clear of the classic theme's rank
    // digits.
    TRect boardStrip;
    // Inside the strip, between the two ends, for an evaluation bar; empty (zero width) in the
    // 4:3 layout, where the strip is too narrow for one.
    TRect evaluationBar;
    TSize window;

    bool operator==(const ControlPlaces&) const = default;
};

struct BoardLayout {
    // The board in client pixels: its square and its side; the corner is never scaled.
    int16_t squareSide = 48;
    int16_t boardSide = 8 * 48;
    int16_t boardCorner_x = 20;
    int16_t boardCorner_y = 40;
    // Design values, in 1024 x 768 units, that the controls' places scale.
    int16_t barWidth = 100;
    int16_t barGap = 30;
    int16_t firstBar_x = 20 + 8 * 48 + 48;
    int16_t firstBar_y = 40;
    int16_t textWindow_x = 20;
    int16_t textWindow_y = 8 * 48 + 40 + 55;
    // The piece images' own side, and the side they are drawn at.
    int16_t bitmapSide = 32;
    int16_t stretchedBitmapSide = 32;
    // Whether the controls stand in the column right of the board rather than below it.
    bool wide = false;
    ControlPlaces controls;

    // The pixel position of corner (c, r) of the board grid, c and r from 0 to 8, counted
    // from the top left.
    TPoint Corner(int c, int r) const {
        return {boardCorner_x + c * squareSide, boardCorner_y + r * squareSide};
    }
    // The board alone, and the board with its rank and file labels.
    TRect Board() const {
        return {boardCorner_x, boardCorner_y, boardCorner_x + boardSide, boardCorner_y + boardSide};
    }
    TRect BoardWithLabels() const { return {0, 0, 10 * squareSide + 20, 10 * squareSide + 40}; }
    // The board with its labels and the strip beside it: what a turn of the board redraws.
    TRect BoardAndStrip() const {
        const TRect labelled = BoardWithLabels();
        return {0, 0, std::max(labelled.right, controls.boardStrip.right),
                std::max(labelled.bottom, controls.boardStrip.bottom)};
    }

    bool operator==(const BoardLayout&) const = default;
};

// The design itself, before any scaling, without the controls' places.
BoardLayout DesignLayout();
// Everything laid out for a screen of the given size.
BoardLayout LayoutFor(TSize screen);

// Whether a window of this size, its client area with the menu bar above it, is wider than
// 4:3 and so laid out wide.
bool IsWideWindow(TSize window);
// What the labels' text needs at the text size the user chose: a label's (and a button's)
// height, the game label's width ("Game 3 of 3,819") and the score caption's. Zero: the design's.
struct LabelRoom {
    int32_t height = 0;
    int32_t gameLabelWidth = 0;
    int32_t scoreCaptionWidth = 0;
};

// The wide layout for a client area of the given size: the board's side a multiple of 8 as
// high as the client area allows, the strip beside it, and the labels, bars, buttons, tags and
// score top to bottom in the column right of the strip, to the client area's bottom. Where the
// client area is too narrow for a usable column beside the largest board, the board is
// smaller. The labels are at least as high and wide as their text needs, the board lower if
// they need more than the room above it.
BoardLayout WideLayoutFor(TSize client, LabelRoom labels = {});

// The width every formula uses: a screen wider than 4:3 is laid out as if it were only as
// wide as 4:3 of its height, so that the board and the panes below it fit its height.
int32_t LayoutWidth(int32_t screenWidth, int32_t screenHeight);

// A design length across (x, width) or down (y, height) in pixels of a screen of the given
// size: 32-bit products, truncating divisions.
int32_t ScaleAcross(int32_t design, int32_t screenWidth);
int32_t ScaleDown(int32_t design, int32_t screenHeight);

// The window made for a screen of the given layout width and height: 970 x 760 of the design.
TSize WindowSizeFor(int32_t layoutWidth, int32_t screenHeight);
// The smallest screen whose window (970 x 760 of the design) has the given size.
TSize ScreenGivingWindow(TSize window);
