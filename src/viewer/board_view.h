// The board as the window shows it: the piece images, the squares, the pieces of a position
// and the rank and file labels, from either side, at the size of a layout. It keeps the
// position it drew last, so that a step repaints only the squares that changed.
#pragma once

#include <cstdint>
#include <optional>

#include "board_layout.h"
#include "platform/dc.h"
#include "platform/images.h"
#include "zubmain.h"

inline constexpr TColor DarkSquareColour{128, 128, 128};
inline constexpr TColor LightSquareColour{192, 192, 192};
inline constexpr TColor WhitePieceColour{255, 255, 128};
inline constexpr TColor BlackPieceColour{255, 0, 0};

// The images a piece is drawn from: the 32-pixel ones, each a body, a mask and an outline, and
// finer masters of the same figures for squares much larger than that, so that a large piece
// keeps its look without stair-step edges.
class PieceImages {
  public:
    static constexpr int MasterCount = 2;
    static constexpr int16_t MasterSides[MasterCount] = {64, 128};
    enum Variant { Body = 0, Mask = 1, Outline = 2 };

    // Loads "BITMAP_P1" ... "BITMAP_K3", pieces P N B R Q K, and unless told otherwise the
    // masters "BITMAP_P1_64" ... "BITMAP_K3_128".
    void Load(bool withMasters = true);

    // The 32-pixel image of a piece (1 to 6) and variant, and a master by its index in
    // MasterSides; empty where it did not load.
    const std::optional<TBitmap>& Own(int16_t piece, int variant) const;
    const std::optional<TBitmap>& Master(int size, int16_t piece, int variant) const;
    // The image to draw from at the drawn side: the own one up to its own size, else the
    // smallest master at least that large, else the largest. A master that did not load gives
    // way to the own image.
    const std::optional<TBitmap>& For(int16_t piece, int variant, int16_t drawnSide) const;

  private:
    std::optional<TBitmap> own_[6][3];
    std::optional<TBitmap> masters_[MasterCount][6][3];
};

class BoardView {
  public:
    void LoadImages(bool withMasters = true) { images_.Load(withMasters); }
    const PieceImages& Images() const { return images_; }

    // Draws all squares with the pieces of position, then the labels, and remembers the
    // position as the one drawn.
    void Draw(TDC& dc, const BoardLayout& layout, const Position& position, bool reversed);
    // Whether the square shows other than what position holds there.
    bool Differs(const Position& position, int square) const {
        return drawnBoard_[square] != position.board[square] ||
               drawnColor_[square] != position.color[square];
    }
    // The piece code last drawn on a square, 0 for none.
    int16_t PieceDrawnOn(int square) const { return drawnBoard_[square]; }

    // The client rectangle of a square (0 = a1 ... 63 = h8) from either side.
    static TRect SquareRect(const BoardLayout& layout, int square, bool reversed);

  private:
    void DrawPiece(TDC& dc, const BoardLayout& layout, int column, int row, int16_t piece,
                   TColor colour) const;
    void DrawCoordinates(TDC& dc, const BoardLayout& layout, bool reversed) const;

    PieceImages images_;
    // The position as last drawn, coded as the rules core's board and color.
    int16_t drawnBoard_[64] = {};
    int16_t drawnColor_[64] = {};
};
