/*
 * Draws a board onto a device context through free functions that share the last drawn position in
 * two global arrays. DrawBoard copies the position into them, then reads them back as it goes over
 * the squares, outlining each and putting its piece on top. The labels are not part of that:
 * DrawCoordinates has to be called as well.
 */
#include "boarddraw.h"

#include <array>

#include "piecemasters.h"

// Indexed from a1 = 0 to h8 = 63. A 0 in boarddraw is an empty square, and a 1 in colordraw
// selects the white piece colour.
int16_t boarddraw[64];
int16_t colordraw[64];
std::optional<TBitmap> PieceBmpArray[6][3];

namespace {

enum PieceVariant { Body = 0, Mask = 1, Outline = 2 };

// Copies one image of the piece onto the target square with rop, if the image was loaded.
void BlendImage(TDC& dc, TMemoryDC& memory, int16_t side, const TPoint& at, int16_t piece,
                PieceVariant variant, uint32_t rop) {
    const std::optional<TBitmap>& image = PieceImageFor(piece, variant, side);
    // A layer without an image is skipped, and the others are still drawn.
    if (!image) return;
    memory.SelectObject(*image);
    dc.StretchBlt(at.x, at.y, side, side, memory, 0, 0, image->Width(), image->Height(), rop);
}

} // namespace

void CornerLocation(const BoardLayout& layout, int16_t c, int16_t r, TPoint& out) {
    out = layout.Corner(c, r);
}

void DrawSquare(TDC& dc, const BoardLayout& layout, int16_t c, int16_t r) {
    // The corners go round the square in order, as a polygon needs. Neighbours use the same corner
    // points and so share a border line.
    std::array<TPoint, 4> corners;
    CornerLocation(layout, c, r, corners[0]);
    CornerLocation(layout, c + 1, r, corners[1]);
    CornerLocation(layout, c + 1, r + 1, corners[2]);
    CornerLocation(layout, c, r + 1, corners[3]);
    dc.Polygon(corners);
}

void UpdateDrawBoard(const Position& position) {
    for (int s = 0; s < 64; ++s) {
        boarddraw[s] = position.board[s];
        colordraw[s] = position.color[s];
    }
}

void ShowPiece(TDC& dc, const BoardLayout& layout, int16_t c, int16_t rowFromBottom, int16_t piece,
               TColor colour) {
    const TBrush oldBrush = dc.SelectObject(TBrush::Black());
    const TPen oldPen = dc.SelectObject(TPen::Black());
    TMemoryDC memory(dc);
    TPoint at;
    // The row arrives counted from the bottom, but corners count from the top: 0 becomes 7.
    CornerLocation(layout, c, 7 - rowFromBottom, at);
    const int inset = (layout.squareSide - layout.stretchedBitmapSide) / 2;
    at.x += inset;
    at.y += inset;

    // The mask blackens the silhouette, the body colours it, the outline draws its lines.
    BlendImage(dc, memory, layout.stretchedBitmapSide, at, piece, Mask, RopSrcAnd);
    // The raster operation paints with the selected brush, so the piece's colour has to be
    // selected before the body and black again before the outline.
    dc.SelectObject(TBrush(colour));
    BlendImage(dc, memory, layout.stretchedBitmapSide, at, piece, Body, RopBrushWhereSourceBlack);
    dc.SelectObject(TBrush::Black());
    BlendImage(dc, memory, layout.stretchedBitmapSide, at, piece, Outline,
               RopBrushWhereSourceBlack);

    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void DrawBoard(TDC& dc, const BoardLayout& layout, const Position& position, int16_t reversed,
               TColor odd, TColor even) {
    const TBrush evenBrush(even);
    const TBrush oddBrush(odd);
    const TBrush oldBrush = dc.SelectObject(evenBrush);
    const TPen oldPen = dc.SelectObject(TPen::Black());
    const TFillMode oldFillMode = dc.SetPolyFillMode(TFillMode::Winding);

    // Has to come before the loop, which reads the arrays and not position.
    UpdateDrawBoard(position);
    for (int16_t i = 0; i < 8; ++i) {
        for (int16_t j = 0; j < 8; ++j) {
            dc.SelectObject((i + j) % 2 == 1 ? oddBrush : evenBrush);
            DrawSquare(dc, layout, j, i);
            // The top left square, i and j both 0, is 56 (a8) from White's side and 7 (h1) when
            // reversed.
            const int s = reversed ? i * 8 + (7 - j) : (7 - i) * 8 + j;
            if (boarddraw[s] != 0) {
                ShowPiece(dc, layout, j, 7 - i, boarddraw[s],
                          colordraw[s] == 1 ? WhitePieceColour : BlackPieceColour);
            }
        }
    }

    dc.SetPolyFillMode(oldFillMode);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void DrawCoordinates(TDC& dc, const BoardLayout& layout, int16_t reversed) {
    const char* ranks = reversed ? "12345678" : "87654321";
    const char* files = reversed ? "hgfedcba" : "abcdefgh";
    for (int16_t i = 0; i < 8; ++i) {
        TPoint corner;
        // Column 8 is the board's right edge, so the digits stand just outside it.
        CornerLocation(layout, 8, i, corner);
        dc.TextOut(corner.x + 10, corner.y + layout.squareSide / 2 - 10,
                   std::string_view(&ranks[i], 1));

        CornerLocation(layout, i, 0, corner);
        const int x = corner.x + layout.squareSide / 2 - 5;
        const int y = corner.y - 22;
        // The blanks wipe out a letter drawn there from the other side.
        dc.TextOut(x, y, "  ");
        dc.TextOut(x, y, std::string_view(&files[i], 1));
    }
}
