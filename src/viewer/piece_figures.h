// The pieces drawn as vectors at any size, from the chess figurines of the DejaVu Sans font
// (Debian's fonts-dejavu-core): each figure a body filled white under the figurine's lines,
// a black piece's lines filled, so that both read on any square.
#pragma once

#include <cstdint>

#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

class PieceFigures {
  public:
    // Reads the figurines from the font; without the font the pieces are drawn as letters.
    PieceFigures();

    // Whether the figurines came from the font.
    bool FromFont() const { return fromFont_; }

    // Paints piece (1 pawn ... 6 king) of White or Black as vectors filling square.
    void Paint(QPainter& painter, int16_t piece, bool white, const QRectF& square) const;
    // The same on a transparent image side pixels square, made once for each size.
    const QImage& Image(int16_t piece, bool white, int side) const;

  private:
    struct Figure {
        QPainterPath body;  // the outline's inside, filled white
        QPainterPath lines; // filled black over the body
    };
    // In a square of side 1, the king as high as 0.86 of it, every piece on the same
    // baseline and centred across.
    Figure figures_[2][6];
    bool fromFont_ = false;
    mutable int imageSide_ = 0;
    mutable QImage images_[2][6];
};
