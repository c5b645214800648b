/*
 * Makes the twelve figures once, in the constructor, as paths in a square of side 1; Paint
 * stretches them to the square it is given. Image keeps what Paint drew for one size at a time and
 * changes that store although it is const. Glyphs come from the font, or are letters if it gives
 * none, and both go through the same scaling.
 */
#include "piece_figures.h"

#include <algorithm>
#include <optional>

#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QTransform>

#include "figurines.h"
#include "opened_bishop_record.h"

namespace {

// In the order of the glyph index, 0 pawn to 5 king; the piece numbers of Paint and Image are one
// higher.
constexpr const char* PieceLetters = "PNBRQK";
// The king's height in its square, and the room above it.
constexpr double KingHeight = 0.86;
constexpr double Above = 0.06;

} // namespace

PieceFigures::PieceFigures() {
    const QRawFont font = FigurineFont();
    QPainterPath glyphs[2][6];
    if (font.isValid()) {
        for (int piece = 0; piece < 6; ++piece) {
            glyphs[0][piece] = FigurinePath(font, FigurineCode(true, piece));
            glyphs[1][piece] = FigurinePath(font, FigurineCode(false, piece));
            // One white glyph is enough to count as the font; the letters come only when there is
            // none.
            fromFont_ = fromFont_ || !glyphs[0][piece].isEmpty();
        }
        const QPainterPath& white = glyphs[0][FigurineBishop];
        const QPainterPath& black = glyphs[1][FigurineBishop];
        if (!white.isEmpty() && !black.isEmpty()) {
            std::optional<QPainterPath> built = BuiltOpenedBishop(white, black);
            // The record is tried first, and the bishop is worked out only when that gives
            // nothing. white refers to the very element assigned here, which is read in full
            // before it is replaced.
            glyphs[0][FigurineBishop] = built ? *std::move(built) : OpenedWhiteBishop(white, black);
        }
    }
    if (!fromFont_) {
        // Letters, so that a machine without the font still shows which piece stands where.
        const QFont letters(QStringLiteral("Sans Serif"), 100, QFont::Bold);
        for (int piece = 0; piece < 6; ++piece) {
            for (int side = 0; side < 2; ++side)
                glyphs[side][piece].addText(0, 0, letters, QString(QChar(PieceLetters[piece])));
        }
    }
    // One scale and one baseline for all, from the king.
    const QRectF king = glyphs[1][5].boundingRect();
    // A king without height would divide by zero, so the scale is then 1. A king 100 units high
    // gives 0.0086.
    const double scale = king.height() > 0 ? KingHeight / king.height() : 1;
    for (int side = 0; side < 2; ++side) {
        for (int piece = 0; piece < 6; ++piece) {
            const QPainterPath& glyph = glyphs[side][piece];
            const QRectF bounds = glyph.boundingRect();
            // The steps reach a point in reverse order: the glyph's middle and the king's top go
            // to zero, then the scale applies, then the shift to (0.5, 0.06). The king thus runs
            // from 0.06 down to 0.92. Using the king's top for every piece keeps the common
            // baseline.
            QTransform place;
            place.translate(0.5, Above);
            place.scale(scale, scale);
            place.translate(-bounds.center().x(), -king.top());
            Figure& figure = figures_[side][piece];
            figure.lines = place.map(glyph);
            // Black's body shows only through the holes of its own figurine.
            figure.body = place.map(Silhouette(glyph));
        }
    }
}

void PieceFigures::Paint(QPainter& painter, int16_t piece, bool white, const QRectF& square) const {
    // Any other number draws nothing.
    if (piece < 1 || piece > 6) return;
    const Figure& figure = figures_[white ? 0 : 1][piece - 1];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    painter.scale(square.width(), square.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    // The body must come before the lines, or its white would cover them.
    painter.drawPath(figure.body);
    painter.setBrush(QColor(0, 0, 0));
    painter.drawPath(figure.lines);
    painter.restore();
}

const QImage& PieceFigures::Image(int16_t piece, bool white, int side) const {
    // A new side empties all the images, so a reference returned earlier then refers to an empty
    // image until its piece is drawn again.
    if (side != imageSide_) {
        for (auto& images : images_) {
            for (QImage& image : images) image = QImage();
        }
        imageSide_ = side;
    }
    QImage& image = images_[white ? 0 : 1][std::clamp<int16_t>(piece, 1, 6) - 1];
    if (image.isNull()) {
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with undefined pixels.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Paint(painter, piece, white, QRectF(0, 0, side, side));
    }
    return image;
}
