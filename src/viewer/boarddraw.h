// Drawing the board: squares, pieces and the rank and file labels, from either side.
#pragma once

#include <cstdint>
#include <optional>

#include "board_layout.h"
#include "platform/dc.h"
#include "platform/images.h"
#include "zubmain.h"

// The position as last drawn, coded as the rules core's board and color.
extern int16_t boarddraw[64];
extern int16_t colordraw[64];

// The piece images, [piece - 1][variant - 1]: pieces P N B R Q K, variants body, mask, outline.
extern std::optional<TBitmap> PieceBmpArray[6][3];

inline constexpr TColor DarkSquareColour{128, 128, 128};
inline constexpr TColor LightSquareColour{192, 192, 192};
inline constexpr TColor WhitePieceColour{255, 255, 128};
inline constexpr TColor BlackPieceColour{255, 0, 0};

// The pixel position of corner (c, r) of the board grid, c and r from 0 to 8, counted from the
// top left.
void CornerLocation(const BoardLayout& layout, int16_t c, int16_t r, TPoint& out);
void DrawSquare(TDC& dc, const BoardLayout& layout, int16_t c, int16_t r);
void UpdateDrawBoard(const Position& position);
void ShowPiece(TDC& dc, const BoardLayout& layout, int16_t c, int16_t rowFromBottom, int16_t piece,
               TColor colour);
void DrawBoard(TDC& dc, const BoardLayout& layout, const Position& position, int16_t reversed,
               TColor odd, TColor even);
void DrawCoordinates(TDC& dc, const BoardLayout& layout, int16_t reversed);
