/*
 * Paints the board, its pieces and its labels in one of two ways, picked by the theme's classic
 * flag. The classic way draws straight onto a device context with raster operations on one-bit
 * images, which LoadImages has to fetch first; the other goes through QPainter. Draw records the
 * position and paints the window, going through a pixel buffer in the painter's way, while Picture
 * and PaintPicture use the same painting code for an image or another painter and leave the
 * recorded position alone. Marks, last move and theme are kept between calls and enter the next
 * painting.
 */
#include "board_view.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "piece_figures.h"
#include "platform/resources.h"

namespace {

// Above the classic board and right of it: the room of its file letters and rank digits.
constexpr int ClassicLabelRoom = 24;

// The letter at index i belongs to piece code i + 1, so P is 1 and K is 6.
constexpr const char* PieceLetters = "PNBRQK";

// Copies an image onto the target square with rop, if the image was loaded.
void BlendImage(TDC& dc, TMemoryDC& memory, int16_t side, const TPoint& at,
                const std::optional<TBitmap>& image, uint32_t rop) {
    if (!image) return;
    memory.SelectObject(*image);
    dc.StretchBlt(at.x, at.y, side, side, memory, 0, 0, image->Width(), image->Height(), rop);
}

QColor ToQColor(TColor colour, int alpha = 255) {
    return QColor(colour.Red(), colour.Green(), colour.Blue(), alpha);
}

// The colours of the marks that comments draw, by their letter, as the tools that write them
// show them.
QColor MarkColour(char letter) {
    switch (letter) {
    case 'R':
        return QColor(200, 40, 40, 200);
    case 'Y':
        return QColor(230, 160, 0, 200);
    case 'B':
        return QColor(40, 90, 200, 200);
    default:
        return QColor(20, 140, 40, 200);
    }
}

// Where column or row i of a board side pixels large begins.
double Edge(int i, int side) {
    // Multiplying before dividing spreads the remainder over the board instead of losing it at one
    // end: a side of 100 gives edges 0, 12, 25, 37, 50, 62, 75, 87, 100. Squares may differ by a
    // pixel, but neighbours share an edge and the last edge is the side itself.
    return double(i * side / 8);
}

QRectF Square(int column, int row, int side) {
    return QRectF(QPointF(Edge(column, side), Edge(row, side)),
                  QPointF(Edge(column + 1, side), Edge(row + 1, side)));
}

// The column and row at which a square stands from either side.
std::pair<int, int> Place(int square, bool reversed) {
    const int file = square % 8;
    const int rank = square / 8;
    // Square 0 (a1) stands at column 0, row 7 from White's side and at column 7, row 0 when
    // reversed.
    return {reversed ? 7 - file : file, reversed ? rank : 7 - rank};
}

QPointF Centre(int square, bool reversed, int side) {
    const auto [column, row] = Place(square, reversed);
    return Square(column, row, side).center();
}

// Whether the side to move stands in check.
bool InCheck(const Position& position, int& kingSquare) {
    const int side = position.tomove;
    if ((side != 1 && side != 2) || position.piececount[side] == 0) return false;
    // The square found is checked before it is used: the range first, as it then indexes board and
    // color, then that a king of this side really stands there. kingSquare is written even when
    // the result is false, so callers may read it after true alone.
    kingSquare = position.KingSquare(side);
    if (kingSquare < 0 || kingSquare > 63 || position.board[kingSquare] != 6 ||
        position.color[kingSquare] != side)
        return false;
    return position.SquareAttacked(kingSquare, position.opponent);
}

void PaintArrow(QPainter& painter, QPointF from, QPointF to, double square, const QColor& colour) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Without a length there is no direction, and the division below would be by zero.
    if (length <= 0) return;
    const QPointF unit = along / length;
    const QPointF across(-unit.y(), unit.x());
    // The head is 0.45 of a square long unless the arrow is shorter than three quarters of a
    // square. With squares of 80 pixels, an arrow to the neighbouring square is 80 long: the shaft
    // starts 16 from the centre, runs for 28, and the head takes the last 36.
    const double head = std::min(square * 0.45, length * 0.6);
    const double shaft = square * 0.08;
    const double wing = square * 0.2;
    // From a little off the centre of the first square to the point in the centre of the last.
    const QPointF start = from + unit * (square * 0.2);
    const QPointF base = to - unit * head;
    // The outline runs down one side of the shaft, round the head and back up the other side.
    // Shaft and head form a single path because the colour is translucent: filled separately, they
    // would show a darker patch wherever they overlapped.
    QPainterPath arrow;
    arrow.moveTo(start + across * shaft);
    arrow.lineTo(base + across * shaft);
    arrow.lineTo(base + across * wing);
    arrow.lineTo(to);
    arrow.lineTo(base - across * wing);
    arrow.lineTo(base - across * shaft);
    arrow.lineTo(start - across * shaft);
    arrow.closeSubpath();
    painter.fillPath(arrow, colour);
}

// A disc in the mover's colour at the mover's end of the strip beside the board.
void PaintSideToMove(QPainter& painter, const TRect& strip, bool white, bool reversed) {
    // White sits at the bottom unless the board is reversed, Black when it is; so the disc is at
    // the bottom when exactly one of the two flags is set.
    const bool atBottom = white != reversed;
    const int side = strip.Width();
    // The half pixel and the side less one keep the one-pixel outline, which straddles the
    // ellipse's edge, inside the strip.
    const QRectF at(strip.left + 0.5, (atBottom ? strip.bottom - side : strip.top) + 0.5, side - 1,
                    side - 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(white ? QColor(250, 250, 250) : QColor(30, 30, 30));
    painter.drawEllipse(at);
}

} // namespace

void PieceImages::Load(bool withMasters) {
    for (int piece = 0; piece < 6; ++piece) {
        for (int variant = 0; variant < 3; ++variant) {
            // Piece 1 with variant 2 gives "BITMAP_N3", and its masters add "_64" and "_128" to
            // that. Loading without masters empties their slots, so that For falls back on the own
            // images.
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
    // The code is not checked: it has to be 1 to 6, since 0, an empty square, would index before
    // the array.
    return own_[piece - 1][variant];
}

const std::optional<TBitmap>& PieceImages::Master(int size, int16_t piece, int variant) const {
    return masters_[size][piece - 1][variant];
}

const std::optional<TBitmap>& PieceImages::For(int16_t piece, int variant,
                                               int16_t drawnSide) const {
    const std::optional<TBitmap>& own = Own(piece, variant);
    if (own && drawnSide <= own->Width()) return own;
    // With a 32-pixel own image, a drawn side of 32 uses it, 33 to 64 take the first master and
    // anything larger the second. The loop stops at the last index, so a side of 200 still gets
    // the 128-pixel master, stretched. An own image that did not load also leads here.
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
    // The square ends where the next one begins: a1 from White's side runs from Corner(0, 7) to
    // Corner(1, 8).
    return {layout.Corner(column, row), layout.Corner(column + 1, row + 1)};
}

// The view keeps a pointer to its theme, not a copy, so a theme given to SetTheme has to outlive
// its use here.
BoardView::BoardView() : theme_(&DefaultBoardTheme()) {}

// Defined here because destroying figures_ needs the complete PieceFigures, which the header
// merely declares.
BoardView::~BoardView() = default;

bool BoardView::SetMarks(MarkSource source, std::vector<BoardMark> marks) {
    std::vector<BoardMark>& held = marks_[int(source)];
    // Equal marks leave everything as it was, and the false result tells the caller that nothing
    // needs repainting on their account.
    if (held == marks) return false;
    held = std::move(marks);
    return true;
}

const std::vector<BoardMark>& BoardView::Marks(MarkSource source) const {
    return marks_[int(source)];
}

bool BoardView::SetLastMove(MoveSquares move) {
    if (lastMove_ == move) return false;
    lastMove_ = move;
    return true;
}

const PieceFigures& BoardView::Figures() const {
    if (!figures_) figures_ = std::make_unique<PieceFigures>();
    return *figures_;
}

void BoardView::Draw(TDC& dc, const BoardLayout& layout, const Position& position, bool reversed,
                     TColor ground) {
    // Recorded before the themes part ways, so that Differs and PieceDrawnOn answer for either
    // kind of drawing.
    for (int s = 0; s < 64; ++s) {
        drawnBoard_[s] = position.board[s];
        drawnColor_[s] = position.color[s];
    }
    if (theme_->classic) return DrawClassic(dc, layout, position, reversed);

    // The board and the strip beside it, painted apart and copied in at once.
    const TRect strip = layout.controls.boardStrip;
    const TRect board = layout.Board();
    // The area starts at the board's own corner, which lets PaintBoard paint from the origin; it
    // is widened to the right and downwards to take in the strip.
    const TRect area{board.left, board.top, std::max(board.right, strip.right),
                     std::max(board.bottom, strip.bottom)};
    // The buffer is kept from one drawing to the next and made anew when the size changes.
    if (canvas_.Width() != area.Width() || canvas_.Height() != area.Height()) {
        canvas_ = TPixels(area.Width(), area.Height());
    }
    // The image has no pixels of its own: it paints directly into canvas_, at four bytes a pixel.
    // The canvas must therefore not be replaced while the image is in use.
    QImage image(reinterpret_cast<uchar*>(canvas_.Data()), canvas_.Width(), canvas_.Height(),
                 canvas_.Width() * 4, QImage::Format_RGB32);
    image.fill(ToQColor(ground));
    {
        // The painter lives in its own block so that it has finished with the image before the
        // canvas is copied to the window.
        QPainter painter(&image);
        PaintBoard(painter, layout.boardSide, position, reversed, false);
        if (!strip.IsEmpty()) {
            // The strip is given in window coordinates; inside the buffer it is measured from the
            // area's corner.
            const TRect at{strip.left - area.left, strip.top - area.top, strip.right - area.left,
                           strip.bottom - area.top};
            PaintSideToMove(painter, at, position.tomove == 1, reversed);
        }
    }
    dc.CopyPixels(area.left, area.top, canvas_);
}

QImage BoardView::Picture(int side, const Position& position, bool reversed) {
    // Eight pixels give every square at least one.
    side = std::max(side, 8);
    if (theme_->classic) {
        // The board with its file letters above it and rank digits to its right, on white,
        // as the window shows them.
        TPixels pixels(side, side);
        TDC dc(pixels);
        dc.FillRect(TRect{0, 0, side, side}, ColorWhite);
        BoardLayout layout = DesignLayout();
        // The label room comes off the side before it is divided: 424 leaves 400, hence squares of
        // 50, a board that starts 24 pixels down and pieces of 33. Below a side of 32 the quotient
        // would drop under 1, so the square is held at one pixel.
        layout.squareSide = int16_t(std::max(1, (side - ClassicLabelRoom) / 8));
        layout.boardSide = int16_t(8 * layout.squareSide);
        layout.boardCorner_x = 0;
        layout.boardCorner_y = int16_t(ClassicLabelRoom);
        layout.stretchedBitmapSide = int16_t(layout.squareSide * 2 / 3);
        DrawClassic(dc, layout, position, reversed);
        // The QImage merely refers to the memory of pixels, which goes when the function returns;
        // copy gives the caller an image that owns its data.
        return QImage(reinterpret_cast<const uchar*>(pixels.Data()), side, side, side * 4,
                      QImage::Format_RGB32)
            .copy();
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintBoard(painter, side, position, reversed, false);
    return image;
}

QImage BoardView::PieceImage(int16_t piece, bool white, const BoardLayout& layout) const {
    if (piece < 1 || piece > 6) return {};
    if (!theme_->classic) return Figures().Image(piece, white, layout.squareSide);
    // The mask black, the body in its colour, the outline.
    using Variant = PieceImages::Variant;
    const auto& mask = images_.Own(piece, Variant::Mask);
    const auto& body = images_.Own(piece, Variant::Body);
    const auto& outline = images_.Own(piece, Variant::Outline);
    // All three layers are needed; if one did not load, the result is a null image.
    if (!mask || !body || !outline) return {};
    const TColor colour = white ? WhitePieceColour : BlackPieceColour;
    QImage image(mask->Width(), mask->Height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor pixel(Qt::transparent);
            // The topmost layer is asked first: outline, then body, then mask, the reverse of the
            // order in which DrawPiece lays them down. A pixel black in none of them stays
            // transparent.
            if (outline->IsBlack(x, y)) {
                pixel = Qt::black;
            } else if (body->IsBlack(x, y)) {
                pixel = ToQColor(colour);
            } else if (mask->IsBlack(x, y)) {
                pixel = Qt::black;
            }
            image.setPixelColor(x, y, pixel);
        }
    }
    // The side is the one DrawPiece uses, so the piece keeps its size when lifted. The default
    // fast scaling does not blend neighbouring pixels, which keeps the edges hard.
    return image.scaled(layout.stretchedBitmapSide, layout.stretchedBitmapSide);
}

void BoardView::PaintPicture(QPainter& painter, int side, const Position& position,
                             bool reversed) {
    if (theme_->classic) {
        painter.drawImage(QPoint(0, 0), Picture(side, position, reversed));
        return;
    }
    PaintBoard(painter, side, position, reversed, true);
}

void BoardView::PaintBoard(QPainter& painter, int side, const Position& position, bool reversed,
                           bool vectorPieces) {
    // Each step covers the ones before it: squares, last move, check, coordinates, pieces, marks.
    // The painter may belong to the caller, so its pen, brush, font and hints are saved here and
    // restored at the end.
    painter.save();
    const double square = side / 8.0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // a1 at row 7, column 0 has an odd sum and is dark. Reversing the board turns the sum
            // into 14 less itself, which keeps it odd or even, so the test holds from both sides.
            const bool dark = (row + column) % 2 == 1;
            painter.fillRect(Square(column, row, side), ToQColor(dark ? theme_->dark : theme_->light));
        }
    }
    if (lastMove_.Made()) {
        for (const int s : {lastMove_.from, lastMove_.to}) {
            const auto [column, row] = Place(s, reversed);
            // Half transparent, so that a light and a dark square still differ under the tint.
            painter.fillRect(Square(column, row, side), ToQColor(theme_->lastMoveTint, 128));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (int king = -1; InCheck(position, king)) {
        const auto [column, row] = Place(king, reversed);
        const QRectF at = Square(column, row, side);
        // The glow reaches 0.6 of a square, past the middle of each edge at 0.5 but short of the
        // corners at about 0.71, where it has faded out. Filling just the square's rectangle keeps
        // it off the neighbours.
        QRadialGradient glow(at.center(), square * 0.6);
        glow.setColorAt(0, QColor(255, 0, 0, 230));
        glow.setColorAt(0.45, QColor(230, 0, 0, 160));
        glow.setColorAt(1, QColor(160, 0, 0, 0));
        painter.fillRect(at, glow);
    }
    // The coordinates inside the squares' edges: the files along the bottom row, the ranks
    // down the left column, each in the colour of the other kind of square.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A fifth of the square, 12 pixels for a square of 60, but never below 7, which takes over
    // under 35.
    font.setPixelSize(std::max(7, int(square / 5)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double pad = std::max(1.0, square / 24);
    for (int i = 0; i < 8; ++i) {
        const char file = char(reversed ? 'h' - i : 'a' + i);
        const char rank = char(reversed ? '1' + i : '8' - i);
        const QRectF bottom = Square(i, 7, side);
        // The letters stand on row 7, hence i + 7 in the same odd-or-even test as for the squares;
        // the digits stand in column 0, where i alone decides.
        painter.setPen(ToQColor((i + 7) % 2 == 1 ? theme_->light : theme_->dark));
        const QString fileText(QChar::fromLatin1(file));
        // drawText takes the left end of the baseline. The file letter is moved back by its width
        // and up by its descent to sit in the lower right corner, while the rank digit goes down
        // by its ascent to hang from the upper left one.
        painter.drawText(QPointF(bottom.right() - pad - metrics.horizontalAdvance(fileText),
                                 bottom.bottom() - pad - metrics.descent()),
                         fileText);
        const QRectF left = Square(0, i, side);
        painter.setPen(ToQColor(i % 2 == 1 ? theme_->light : theme_->dark));
        painter.drawText(QPointF(left.left() + pad, left.top() + pad + metrics.ascent()),
                         QString(QChar::fromLatin1(rank)));
    }
    const PieceFigures& figures = Figures();
    for (int s = 0; s < 64; ++s) {
        if (position.board[s] == 0) continue;
        const auto [column, row] = Place(s, reversed);
        const QRectF at = Square(column, row, side);
        const bool white = position.color[s] == 1;
        if (vectorPieces) {
            figures.Paint(painter, position.board[s], white, at);
        } else {
            // Squares can differ by a pixel in width, so the image is asked for at the width of
            // this very square.
            painter.drawImage(at.topLeft(), figures.Image(position.board[s], white,
                                                          int(std::lround(at.width()))));
        }
    }
    PaintMarks(painter, side, reversed);
    painter.restore();
}

void BoardView::PaintMarks(QPainter& painter, int side, bool reversed) const {
    const double square = side / 8.0;
    // The file's marks come first in the array, so the engine's are painted over them.
    for (const auto& marks : marks_) {
        for (const BoardMark& mark : marks) {
            // A mark with either end off the board is left out whole.
            if (mark.from < 0 || mark.from > 63 || mark.to < 0 || mark.to > 63) continue;
            const QColor colour = MarkColour(mark.colour);
            if (mark.IsSquare()) {
                const double width = square * 0.08;
                painter.setPen(QPen(colour, width));
                painter.setBrush(Qt::NoBrush);
                const QPointF centre = Centre(mark.from, reversed, side);
                // The pen is centred on the circle, so half its width comes off the radius: on a
                // square of 80 the pen is 6.4, the radius 36.8, and the ring just touches the
                // square's edges.
                const double radius = square / 2 - width / 2;
                painter.drawEllipse(centre, radius, radius);
            } else {
                PaintArrow(painter, Centre(mark.from, reversed, side),
                           Centre(mark.to, reversed, side), square, colour);
            }
        }
    }
}

void BoardView::DrawClassic(TDC& dc, const BoardLayout& layout, const Position& position,
                            bool reversed) {
    const TBrush lightBrush(LightSquareColour);
    const TBrush darkBrush(DarkSquareColour);
    // The brush, pen and fill mode found here are put back after the loop, so the caller gets its
    // device context as it was.
    const TBrush oldBrush = dc.SelectObject(lightBrush);
    const TPen oldPen = dc.SelectObject(TPen::Black());
    const TFillMode oldFillMode = dc.SetPolyFillMode(TFillMode::Winding);

    // Row by row from the top, each piece right after its own square.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            dc.SelectObject((row + column) % 2 == 1 ? darkBrush : lightBrush);
            // Neighbouring squares share their borders: a one-pixel black grid.
            const std::array<TPoint, 4> corners = {
                layout.Corner(column, row), layout.Corner(column + 1, row),
                layout.Corner(column + 1, row + 1), layout.Corner(column, row + 1)};
            dc.Polygon(corners);
            // The reverse of Place: the top left square is 56 (a8) from White's side and 7 (h1)
            // when reversed.
            const int s = reversed ? row * 8 + (7 - column) : (7 - row) * 8 + column;
            if (position.board[s] != 0) {
                DrawPiece(dc, layout, column, row, position.board[s],
                          position.color[s] == 1 ? WhitePieceColour : BlackPieceColour);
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
    // Centres the piece; a square of 50 with a piece of 33 leaves 8 pixels before it and 9 after.
    const int inset = (layout.squareSide - side) / 2;
    TPoint at = layout.Corner(column, row);
    at.x += inset;
    at.y += inset;

    // The mask blackens the silhouette, the body colours it, the outline draws its lines.
    using Variant = PieceImages::Variant;
    // Each layer picks its image by itself, so one may come from a master and another from the own
    // image; all are stretched to the same side and still line up. The order matters, as each
    // layer paints over the last. The colouring operation uses the brush selected at that moment,
    // hence the change of brush before each of the next two.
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
        // Corner(8, i) lies on the board's right edge, so the digits stand outside it, about level
        // with the middle of their row.
        const TPoint rankAt = layout.Corner(8, i);
        dc.TextOut(rankAt.x + 10, rankAt.y + layout.squareSide / 2 - 10,
                   std::string_view(&ranks[i], 1));

        const TPoint fileAt = layout.Corner(i, 0);
        const int x = fileAt.x + layout.squareSide / 2 - 5;
        // The letters start 22 pixels above the board, which fits the 24 that Picture reserves.
        const int y = fileAt.y - 22;
        // The blanks wipe out a letter drawn there from the other side.
        dc.TextOut(x, y, "  ");
        dc.TextOut(x, y, std::string_view(&files[i], 1));
    }
}
