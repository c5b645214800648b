#!/usr/bin/env python3
"""Draws the six chess figures and writes their images into resources/pieces/.

Each figure is a silhouette built from polygons and ellipses plus a few inner detail lines,
drawn on a 32 x 32 design grid whose pixel (x, y) covers the square from (x, y) to
(x + 1, y + 1). From it come the three images the board composes: BITMAP_<letter>1 the body
(silhouette with the detail lines left white), BITMAP_<letter>2 the mask (the solid
silhouette) and BITMAP_<letter>3 the outline (contour and detail lines). Plain PBM, 1 = black.

The same drawings are also rendered SCALE times finer, as the masters BITMAP_<letter><variant>_<side>
that large squares draw from: the edges follow the shapes more closely, while the contour and
the detail lines stay one design pixel thick, so that a piece keeps its look.
"""

import math
import pathlib

SIDE = 32
SCALES = (1, 2, 4)
PIECES_DIR = pathlib.Path(__file__).resolve().parent.parent / "resources" / "pieces"


class Figure:
    """A figure drawn on the design grid, rendered at `scale` image pixels per design pixel."""

    def __init__(self, scale=1):
        self.scale = scale
        self.side = SIDE * scale
        self.solid = set()
        self.detail = set()

    def centres(self, columns=None):
        """Each image pixel with its centre in design units."""
        s = self.scale
        return (((x, y), ((x + 0.5) / s, (y + 0.5) / s))
                for y in range(self.side) for x in range(columns or self.side))

    def polygon(self, points):
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        self.solid |= {p for p, (px, py) in self.centres() if inside(points, px, py)}
        return self

    def symmetric(self, left_half):
        """Fills a polygon symmetric about the vertical middle, given by its left half from
        the top down; the right half is the mirror image pixel for pixel."""
        points = left_half + [(SIDE / 2, left_half[-1][1]), (SIDE / 2, left_half[0][1])]
        half = {p for p, (px, py) in self.centres(self.side // 2) if inside(points, px, py)}
        self.solid |= half | {(self.side - 1 - x, y) for (x, y) in half}
        return self

    def ellipse(self, cx, cy, rx, ry):
        self.solid |= {p for p, (px, py) in self.centres()
                       if ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1}
        return self

    def line(self, *pixels):
        """A detail line through the given design pixels, one design pixel wide."""
        for (x0, y0), (x1, y1) in zip(pixels, pixels[1:]):
            if self.scale == 1:
                steps = max(abs(x1 - x0), abs(y1 - y0), 1)
                for i in range(steps + 1):
                    self.detail.add((round(x0 + (x1 - x0) * i / steps),
                                     round(y0 + (y1 - y0) * i / steps)))
            else:
                # The finer pixels within half a design pixel of the line between the centres.
                a, b = (x0 + 0.5, y0 + 0.5), (x1 + 0.5, y1 + 0.5)
                self.detail |= {p for p, c in self.centres() if distance_to_segment(c, a, b) <= 0.5}
        return self

    def mirrored_line(self, *pixels):
        """A detail line and its mirror image across the vertical middle."""
        self.line(*pixels)
        return self.line(*[(SIDE - 1 - x, y) for (x, y) in pixels])

    def images(self):
        if self.scale == 1:
            stray = self.detail - self.solid
            if stray:
                raise ValueError(f"detail pixels outside the figure: {sorted(stray)}")
        detail = self.detail & self.solid
        # One design pixel thick: the pixels of the figure within that distance of its outside.
        reach = [(dx, dy) for dy in range(-self.scale, self.scale + 1)
                 for dx in range(-self.scale, self.scale + 1)
                 if 0 < dx * dx + dy * dy <= self.scale * self.scale]
        contour = {(x, y) for (x, y) in self.solid
                   if any((x + dx, y + dy) not in self.solid for dx, dy in reach)}
        return {1: self.solid - detail, 2: self.solid, 3: contour | detail}


def distance_to_segment(point, a, b):
    (px, py), (ax, ay), (bx, by) = point, a, b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside(points, px, py):
    crossings = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            crossings += 1
    return crossings % 2 == 1


def pedestal(figure, half_width, top=26):
    """The plinth the figures stand on, from `top` down to the base line of the image."""
    left = 16 - half_width
    figure.symmetric([(left + 1, top), (left, top + 1), (left, 30)])
    return figure.line((left + 1, top), (SIDE - 2 - left, top))


def pawn(scale):
    f = Figure(scale).ellipse(16, 9, 5, 5)
    f.symmetric([(10.5, 14), (10.5, 17), (12.5, 17), (12.5, 19), (11, 22.5), (8.5, 25), (8.5, 26)])
    pedestal(f, 9)
    return f.line((11, 16), (20, 16))


def knight(scale):
    f = Figure(scale).polygon([(13, 2.5), (16.5, 6), (20, 6.5), (24, 9.5), (26.5, 14.5), (27, 21),
                          (26, 26), (9, 26), (10, 22), (13.5, 18.5), (15, 16), (12.5, 15),
                          (8, 17.5), (5.5, 17.5), (4, 15.5), (4.5, 13.5), (9, 8.5), (11, 6)])
    pedestal(f, 11)
    f.line((10, 10), (11, 10), (11, 11))  # eye
    f.line((19, 8), (22, 11), (24, 16), (24, 22))  # mane
    return f.line((5, 15), (6, 15))  # nostril


def bishop(scale):
    f = Figure(scale).ellipse(16, 3.8, 2.2, 2.2)
    f.symmetric([(16, 5), (13, 7.5), (10.5, 11.5), (10.5, 15), (12.5, 17.5)])
    f.symmetric([(10, 17.5), (10, 20), (12.5, 20), (12, 22), (9.5, 25), (9.5, 26)])
    pedestal(f, 10)
    f.line((11, 19), (20, 19))
    return f.line((14, 14), (18, 10))  # the cut in the mitre


def rook(scale):
    f = Figure(scale).symmetric([(16, 3.5), (13.5, 3.5), (13.5, 6.5), (11, 6.5), (11, 3.5), (7, 3.5),
                            (7, 10), (10, 11.5), (10, 22), (8, 24), (8, 26)])
    pedestal(f, 10)
    f.line((8, 10), (23, 10))
    return f.line((10, 22), (21, 22))


def queen(scale):
    f = Figure(scale)
    for cx, cy in ((4.5, 9.5), (10, 6), (16, 5), (22, 6), (27.5, 9.5)):
        f.ellipse(cx, cy, 2.5, 2.5)
    f.symmetric([(16, 5), (13.5, 13), (10, 6), (9.5, 14), (4.5, 9.5), (8.5, 20), (8.5, 22),
                 (10.5, 22), (9.5, 25), (9.5, 26)])
    pedestal(f, 11)
    return f.line((9, 20), (22, 20))


def king(scale):
    f = Figure(scale).symmetric([(14, 1), (14, 3), (11, 3), (11, 7), (14, 7), (14, 9)])
    f.ellipse(16, 13, 4, 5)
    f.ellipse(10, 15, 6, 5)
    f.ellipse(22, 15, 6, 5)
    f.symmetric([(4.5, 15), (8.5, 21), (8.5, 23), (9.5, 23), (9.5, 26)])
    pedestal(f, 11)
    f.line((14, 9), (17, 9))
    f.line((9, 20), (22, 20))
    return f.mirrored_line((13, 10), (12, 13), (13, 17), (14, 19))


FIGURES = {"P": pawn, "N": knight, "B": bishop, "R": rook, "Q": queen, "K": king}


def pbm_text(pixels, side):
    # The finer masters leave out the blanks between digits, which plain PBM allows.
    gap = " " if side == SIDE else ""
    rows = (gap.join("1" if (x, y) in pixels else "0" for x in range(side)) for y in range(side))
    return f"P1\n{side} {side}\n" + "\n".join(rows) + "\n"


def image_name(letter, variant, scale):
    size = "" if scale == 1 else f"_{SIDE * scale}"
    return f"BITMAP_{letter}{variant}{size}.pbm"


def main():
    PIECES_DIR.mkdir(parents=True, exist_ok=True)
    for scale in SCALES:
        for letter, draw in FIGURES.items():
            for variant, pixels in draw(scale).images().items():
                (PIECES_DIR / image_name(letter, variant, scale)).write_text(
                    pbm_text(pixels, SIDE * scale))


if __name__ == "__main__":
    main()
