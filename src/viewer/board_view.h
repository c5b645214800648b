// The board as the window shows it: the piece images, the squares, the pieces of a position
// and the rank and file labels, from either side, at the size of a layout, in a theme; with
// the last move, a king in check, the side to move and the marks of the file or an engine
// (arrows and marked squares) in every theme but the classic one. It keeps the position it
// drew last, so that a step repaints only the squares that changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>

#include "board_layout.h"
#include "board_marks.h"
#include "board_theme.h"
#include "game_cursor.h"
#include "platform/dc.h"
#include "platform/images.h"
#include "zubmain.h"

class PieceFigures;
class QPainter;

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
    BoardView();
    ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    void LoadImages(bool withMasters = true) { images_.Load(withMasters); }
    const PieceImages& Images() const { return images_; }

    // A new view shows the default theme.
    const BoardTheme& Theme() const { return *theme_; }
    void SetTheme(const BoardTheme& theme) { theme_ = &theme; }

    // Who put marks on the board; each source's marks are replaced as a whole.
    enum class MarkSource { File = 0, Engine = 1 };
    // Arrows and marked squares ('G', 'R', 'Y', 'B'), drawn over the pieces; returns whether
    // they changed.
    bool SetMarks(MarkSource source, std::vector<BoardMark> marks);
    const std::vector<BoardMark>& Marks(MarkSource source) const;
    // The move that led to the position, its two squares tinted; returns whether it changed.
    bool SetLastMove(MoveSquares move);

    // Draws all squares with the pieces of position, then the labels, and remembers the
    // position as the one drawn. Outside the classic theme, also the marks, and the side to
    // move in the layout's strip, on ground, the colour around the board.
    void Draw(TDC& dc, const BoardLayout& layout, const Position& position, bool reversed,
              TColor ground = ColorWhite);
    // The board, side pixels square, as Draw shows it in the current theme (the classic one
    // with its labels outside the board, which is smaller by their room).
    QImage Picture(int side, const Position& position, bool reversed);
    // A piece as the board draws it in the layout, on a transparent ground: for a piece
    // dragged over the board.
    QImage PieceImage(int16_t piece, bool white, const BoardLayout& layout) const;
    // The same as vectors (the classic theme as its picture), for an SVG file.
    void PaintPicture(QPainter& painter, int side, const Position& position, bool reversed);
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
    void DrawClassic(TDC& dc, const BoardLayout& layout, const Position& position, bool reversed);
    // The board in a theme of today, side pixels square, its top left at the painter's origin.
    void PaintBoard(QPainter& painter, int side, const Position& position, bool reversed,
                    bool vectorPieces);
    void PaintMarks(QPainter& painter, int side, bool reversed) const;
    const PieceFigures& Figures() const;
    void DrawPiece(TDC& dc, const BoardLayout& layout, int column, int row, int16_t piece,
                   TColor colour) const;
    void DrawCoordinates(TDC& dc, const BoardLayout& layout, bool reversed) const;

    PieceImages images_;
    const BoardTheme* theme_;
    std::vector<BoardMark> marks_[2];
    MoveSquares lastMove_;
    // Made when first drawn, once the application has its fonts.
    mutable std::unique_ptr<PieceFigures> figures_;
    // What Draw paints the board and the strip into before it copies them to the window.
    TPixels canvas_;
    // The position as last drawn, coded as the rules core's board and color.
    int16_t drawnBoard_[64] = {};
    int16_t drawnColor_[64] = {};
};
