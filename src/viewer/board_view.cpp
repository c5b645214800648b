#include "board_view.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/resources.h"

namespace {

constexpr const char* PieceLetters = "PNBRQK";

// Copies an image onto the target square with rop, if the image was loaded.
void BlendImage(TDC& dc, TMemoryDC& memory, int16_t side, const TPoint& at,
                const std::optional<TBitmap>& image, uint32_t rop) {
    if (!image) return;
    memory.SelectObject(*image);
    dc.StretchBlt(at.x, at.y, side, side, memory, 0, 0, image->Width(), image->Height(), rop);
}

} // namespace

void PieceImages::Load(bool withMasters) {
    for (int piece = 0; piece < 6; ++piece) {
        for (int variant = 0; variant < 3; ++variant) {
            const std::string name =
                std::string("BITMAP_") + PieceLetters[piece] + char('1' + variant);
            own_[piece][variant] = LoadBitmap(name);
            for (int size = 0; size < MasterCount; ++size) {
                masters_[size][piece][variant] =
                    withMasters ? LoadBitmap(name + '_' + std::to_string(MasterSides[size]))
                                : std::nullopt;
            }
        }
    }
}

const std::optional<TBitmap>& PieceImages::Own(int16_t piece, int variant) const {
    return own_[piece - 1][variant];
}

const std::optional<TBitmap>& PieceImages::Master(int size, int16_t piece, int variant) const {
    return masters_[size][piece - 1][variant];
}

const std::optional<TBitmap>& PieceImages::For(int16_t piece, int variant,
                                               int16_t drawnSide) const {
    const std::optional<TBitmap>& own = Own(piece, variant);
    if (own && drawnSide <= own->Width()) return own;
    int size = 0;
    while (size < MasterCount - 1 && MasterSides[size] < drawnSide) ++size;
    const std::optional<TBitmap>& master = Master(size, piece, variant);
    return master ? master : own;
}

TRect BoardView::SquareRect(const BoardLayout& layout, int square, bool reversed) {
    const int file = square % 8;
    const int rank = square / 8;
    const int column = reversed ? 7 - file : file;
    const int row = reversed ? rank : 7 - rank;
    return {layout.Corner(column, row), layout.Corner(column + 1, row + 1)};
}

void BoardView::Draw(TDC& dc, const BoardLayout& layout, const Position& position, bool reversed) {
    const TBrush lightBrush(LightSquareColour);
    const TBrush darkBrush(DarkSquareColour);
    const TBrush oldBrush = dc.SelectObject(lightBrush);
    const TPen oldPen = dc.SelectObject(TPen::Black());
    const TFillMode oldFillMode = dc.SetPolyFillMode(TFillMode::Winding);

    for (int s = 0; s < 64; ++s) {
        drawnBoard_[s] = position.board[s];
        drawnColor_[s] = position.color[s];
    }
    // Row by row from the top, each piece right after its own square.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            dc.SelectObject((row + column) % 2 == 1 ? darkBrush : lightBrush);
            // Neighbouring squares share their borders: a one-pixel black grid.
            const std::array<TPoint, 4> corners = {
                layout.Corner(column, row), layout.Corner(column + 1, row),
                layout.Corner(column + 1, row + 1), layout.Corner(column, row + 1)};
            dc.Polygon(corners);
            const int s = reversed ? row * 8 + (7 - column) : (7 - row) * 8 + column;
            if (drawnBoard_[s] != 0) {
                DrawPiece(dc, layout, column, row, drawnBoard_[s],
                          drawnColor_[s] == 1 ? WhitePieceColour : BlackPieceColour);
            }
        }
    }

    dc.SetPolyFillMode(oldFillMode);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    DrawCoordinates(dc, layout, reversed);
}

void BoardView::DrawPiece(TDC& dc, const BoardLayout& layout, int column, int row, int16_t piece,
                          TColor colour) const {
    const TBrush oldBrush = dc.SelectObject(TBrush::Black());
    const TPen oldPen = dc.SelectObject(TPen::Black());
    TMemoryDC memory(dc);
    const int16_t side = layout.stretchedBitmapSide;
    const int inset = (layout.squareSide - side) / 2;
    TPoint at = layout.Corner(column, row);
    at.x += inset;
    at.y += inset;

    // The mask blackens the silhouette, the body colours it, the outline draws its lines.
    using Variant = PieceImages::Variant;
    BlendImage(dc, memory, side, at, images_.For(piece, Variant::Mask, side), RopSrcAnd);
    dc.SelectObject(TBrush(colour));
    BlendImage(dc, memory, side, at, images_.For(piece, Variant::Body, side),
               RopBrushWhereSourceBlack);
    dc.SelectObject(TBrush::Black());
    BlendImage(dc, memory, side, at, images_.For(piece, Variant::Outline, side),
               RopBrushWhereSourceBlack);

    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void BoardView::DrawCoordinates(TDC& dc, const BoardLayout& layout, bool reversed) const {
    const char* ranks = reversed ? "12345678" : "87654321";
    const char* files = reversed ? "hgfedcba" : "abcdefgh";
    for (int i = 0; i < 8; ++i) {
        const TPoint rankAt = layout.Corner(8, i);
        dc.TextOut(rankAt.x + 10, rankAt.y + layout.squareSide / 2 - 10,
                   std::string_view(&ranks[i], 1));

        const TPoint fileAt = layout.Corner(i, 0);
        const int x = fileAt.x + layout.squareSide / 2 - 5;
        const int y = fileAt.y - 22;
        // The blanks wipe out a letter drawn there from the other side.
        dc.TextOut(x, y, "  ");
        dc.TextOut(x, y, std::string_view(&files[i], 1));
    }
}
