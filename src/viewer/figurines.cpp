/*
 * Takes chess figurines out of a font as outlines and reshapes them with path operations.
 * FigurineFont finds the font, FigurinePath gets one glyph's outline from it, and Silhouette and
 * OpenedWhiteBishop work on such outlines without needing the font. Failure shows as an invalid
 * font or an empty path.
 */
#include "figurines.h"

#include <QFont>
#include <QList>
#include <QPainterPathStroker>
#include <QPolygonF>

namespace {

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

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
            // QPainterPath stores a cubic curve as three elements in a row: the first control
            // point, the second and the end. All three are used here, so the index skips two.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            contours.back().cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        }
    }
    return contours;
}

} // namespace

QRawFont FigurineFont() {
    QRawFont font(QString::fromLatin1(FontFile), 1000);
    if (font.isValid() && font.supportsCharacter(char32_t(FigurineCode(true, 5)))) return font;
    // Qt may answer with another family when this one is missing, so the result is tested for the
    // white king as well.
    font = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans"), 100));
    if (font.isValid() && font.supportsCharacter(char32_t(FigurineCode(true, 5)))) return font;
    return {};
}

QPainterPath FigurinePath(const QRawFont& font, char16_t code) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(code)));
    // Glyph 0 is the font's sign for a missing character, which would otherwise be drawn as a
    // piece.
    if (glyphs.isEmpty() || glyphs.front() == 0) return {};
    return font.pathForGlyph(glyphs.front());
}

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
            // One point stands for the whole contour, which holds as long as contours do not
            // cross. Of three nested rings only the outermost is kept, the inner two each lying
            // inside another.
            inside = j != i && polygons[j].containsPoint(polygons[i].front(), Qt::OddEvenFill);
        }
        if (!inside) body.addPath(contours[i]);
    }
    return body;
}

QPainterPath OpenedWhiteBishop(const QPainterPath& white, const QPainterPath& black) {
    constexpr double LineWidth = 28;
    // What the silhouette fills and the black figurine leaves open: all its holes, the cross among
    // them.
    const QPainterPath cross = Silhouette(black).subtracted(black);
    const QPainterPath solid = white.united(cross);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * LineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroke is centred on the outline, half of its 56 units outside. Cutting it with the
    // solid shape leaves 28 inside the edge. The cross lies deeper than that line reaches, so it
    // is added again at the end.
    return solid.intersected(stroker.createStroke(solid)).united(cross);
}
