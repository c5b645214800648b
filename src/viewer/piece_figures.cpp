#include "piece_figures.h"

#include <algorithm>
#include <vector>

#include <QFont>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRawFont>
#include <QTransform>

namespace {

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* PieceLetters = "PNBRQK";
// The figurines from the king down: U+2654 for White's king, U+265A for Black's.
constexpr char16_t WhiteKing = 0x2654;
constexpr char16_t BlackKing = 0x265A;
// The king's height in its square, and the room above it.
constexpr double KingHeight = 0.86;
constexpr double Above = 0.06;

QRawFont FigurineFont() {
    QRawFont font(QString::fromLatin1(FontFile), 1000);
    if (font.isValid() && font.supportsCharacter(char32_t(WhiteKing))) return font;
    font = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans"), 100));
    if (font.isValid() && font.supportsCharacter(char32_t(WhiteKing))) return font;
    return {};
}

QPainterPath GlyphPath(const QRawFont& font, char16_t code) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(code)));
    if (glyphs.isEmpty() || glyphs.front() == 0) return {};
    return font.pathForGlyph(glyphs.front());
}

// The contours of a path, each a path of its own, its curves kept.
QList<QPainterPath> Contours(const QPainterPath& path) {
    QList<QPainterPath> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            contours.append(QPainterPath(QPointF(e.x, e.y)));
        } else if (contours.isEmpty()) {
            continue;
        } else if (e.isLineTo()) {
            contours.back().lineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            contours.back().cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        }
    }
    return contours;
}

// The outline's outermost contours, those inside no other, filled whole: the piece's shape
// without the holes between its lines. Read in the font's own units, where the curves' flat
// pieces are fine.
QPainterPath Silhouette(const QPainterPath& path) {
    const QList<QPainterPath> contours = Contours(path);
    QList<QPolygonF> polygons;
    for (const QPainterPath& contour : contours) polygons.append(contour.toFillPolygon());
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < contours.size(); ++i) {
        if (polygons[i].isEmpty()) continue;
        bool inside = false;
        for (qsizetype j = 0; j < contours.size() && !inside; ++j) {
            inside = j != i && polygons[j].containsPoint(polygons[i].front(), Qt::OddEvenFill);
        }
        if (!inside) body.addPath(contours[i]);
    }
    return body;
}

// The font's white bishop has a solid black mitre, its black one a white cross in the mitre.
// A white bishop that reads as white: the white figurine's lines kept only a line's width in
// from their edges, so that the mitre is white inside, and the black figurine's cross in black.
// In the font's units, like Silhouette.
QPainterPath OpenedWhiteBishop(const QPainterPath& white, const QPainterPath& black) {
    constexpr double LineWidth = 28;
    const QPainterPath cross = Silhouette(black).subtracted(black);
    const QPainterPath solid = white.united(cross);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * LineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    return solid.intersected(stroker.createStroke(solid)).united(cross);
}

} // namespace

PieceFigures::PieceFigures() {
    const QRawFont font = FigurineFont();
    QPainterPath glyphs[2][6];
    if (font.isValid()) {
        for (int piece = 0; piece < 6; ++piece) {
            // The font orders them king, queen, rook, bishop, knight, pawn.
            glyphs[0][piece] = GlyphPath(font, char16_t(WhiteKing + 5 - piece));
            glyphs[1][piece] = GlyphPath(font, char16_t(BlackKing + 5 - piece));
            fromFont_ = fromFont_ || !glyphs[0][piece].isEmpty();
        }
        constexpr int Bishop = 2;
        if (!glyphs[0][Bishop].isEmpty() && !glyphs[1][Bishop].isEmpty())
            glyphs[0][Bishop] = OpenedWhiteBishop(glyphs[0][Bishop], glyphs[1][Bishop]);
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
    const double scale = king.height() > 0 ? KingHeight / king.height() : 1;
    for (int side = 0; side < 2; ++side) {
        for (int piece = 0; piece < 6; ++piece) {
            const QPainterPath& glyph = glyphs[side][piece];
            const QRectF bounds = glyph.boundingRect();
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
    if (piece < 1 || piece > 6) return;
    const Figure& figure = figures_[white ? 0 : 1][piece - 1];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    painter.scale(square.width(), square.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(figure.body);
    painter.setBrush(QColor(0, 0, 0));
    painter.drawPath(figure.lines);
    painter.restore();
}

const QImage& PieceFigures::Image(int16_t piece, bool white, int side) const {
    if (side != imageSide_) {
        for (auto& images : images_) {
            for (QImage& image : images) image = QImage();
        }
        imageSide_ = side;
    }
    QImage& image = images_[white ? 0 : 1][std::clamp<int16_t>(piece, 1, 6) - 1];
    if (image.isNull()) {
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Paint(painter, piece, white, QRectF(0, 0, side, side));
    }
    return image;
}
