// The chess figurines of the DejaVu Sans font (Debian's fonts-dejavu-core) as paths, and the
// shapes the board's pieces are made of, in the font's own units, where the curves' flat
// pieces are fine.
#pragma once

#include <QPainterPath>
#include <QRawFont>

inline constexpr int FigurineBishop = 2;

// The figurine of piece (0 pawn ... 5 king) of White or Black: U+2654 for White's king, U+265A
// for Black's, the others following down to the pawn.
constexpr char16_t FigurineCode(bool white, int piece) {
    return char16_t((white ? 0x2654 : 0x265A) + 5 - piece);
}

// The font that has the figurines; none without it.
QRawFont FigurineFont();
// The outline of the figurine code; empty when the font has none.
QPainterPath FigurinePath(const QRawFont& font, char16_t code);
// The outline's outermost contours, those inside no other, filled whole: the piece's shape
// without the holes between its lines.
QPainterPath Silhouette(const QPainterPath& path);
// The font's white bishop has a solid black mitre, its black one a white cross in the mitre.
// A white bishop that reads as white: the white figurine's lines kept only a line's width in
// from their edges, so that the mitre is white inside, and the black figurine's cross in black.
// Long in the making: the board takes the one made when the program was built.
QPainterPath OpenedWhiteBishop(const QPainterPath& white, const QPainterPath& black);
