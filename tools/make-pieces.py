#!/usr/bin/env python3
"""Draws the six chess figures and writes their 18 images into resources/pieces/.

Each figure is a silhouette built from polygons and ellipses plus a few inner detail lines,
on a 32 x 32 grid whose pixel (x, y) covers the square from (x, y) to (x + 1, y + 1).
From it come the three images the board composes: BITMAP_<letter>1 the body (silhouette with
the detail lines left white), BITMAP_<letter>2 the mask (the solid silhouette) and
BITMAP_<letter>3 the outline (contour and detail lines). Plain PBM, 1 = black.
"""

import pathlib

SIDE = 32
PIECES_DIR = pathlib.Path(__file__).resolve().parent.parent / "resources" / "pieces"


class Figure:
    def __init__(self):
        self.solid = set()
        self.detail = set()

    def polygon(self, points):
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        self.solid |= {(x, y) for y in range(SIDE) for x in range(SIDE)
                       if inside(points, x + 0.5, y + 0.5)}
        return self

    def symmetric(self, left_half):
        """Fills a polygon symmetric about the vertical middle, given by its left half from
        the top down; the right half is the mirror image pixel for pixel."""
        points = left_half + [(SIDE / 2, left_half[-1][1]), (SIDE / 2, left_half[0][1])]
        half = {(x, y) for y in range(SIDE) for x in range(SIDE // 2)
                if inside(points, x + 0.5, y + 0.5)}
        self.solid |= half | {(SIDE - 1 - x, y) for (x, y) in half}
        return self

    def ellipse(self, cx, cy, rx, ry):
        for y in range(SIDE):
            for x in range(SIDE):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.solid.add((x, y))
        return self

    def line(self, *pixels):
        """A detail line through the given pixels, one pixel wide."""
        for (x0, y0), (x1, y1) in zip(pixels, pixels[1:]):
            steps = max(abs(x1 - x0), abs(y1 - y0), 1)
            for i in range(steps + 1):
                self.detail.add((round(x0 + (x1 - x0) * i / steps),
                                 round(y0 + (y1 - y0) * i / steps)))
        return self

    def images(self):
        stray = self.detail - self.solid
        if stray:
            raise ValueError(f"detail pixels outside the figure: {sorted(stray)}")
        contour = {(x, y) for (x, y) in self.solid
                   if any(n not in self.solid
                          for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))}
        return {1: self.solid - self.detail, 2: self.solid, 3: contour | self.detail}


def inside(points, px, py):
    crossings = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            crossings += 1
    return crossings % 2 == 1


def mirrored_line(figure, *pixels):
    figure.line(*pixels)
    return figure.line(*[(SIDE - 1 - x, y) for (x, y) in pixels])


def pedestal(figure, half_width, top=25):
    """The plinth the figures stand on, from `top` down to the base line of the image."""
    left = 16 - half_width
    figure.symmetric([(left + 1, top), (left, top + 1), (left, 29)])
    return figure.line((left + 1, top), (SIDE - 2 - left, top))


def pawn():
    f = Figure().ellipse(16, 8, 5, 5)
    f.symmetric([(10.5, 13), (10.5, 16), (12.5, 16), (12.5, 18), (11, 21.5),
                         (8.5, 24), (8.5, 25)])
    pedestal(f, 9)
    return f.line((11, 15), (20, 15))


def knight():
    f = Figure().polygon([(13, 1.5), (16.5, 5), (20, 5.5), (24, 8.5), (26.5, 13.5), (27, 20),
                          (26, 25), (9, 25), (10, 21), (13.5, 17.5), (15, 15), (12.5, 14),
                          (8, 16.5), (5.5, 16.5), (4, 14.5), (4.5, 12.5), (9, 7.5),
                          (11, 5)])
    pedestal(f, 11)
    f.line((10, 9), (11, 9), (11, 10))
    f.line((19, 7), (22, 10), (24, 15), (24, 21))
    return f.line((5, 14), (6, 14))


def bishop():
    f = Figure().ellipse(16, 2.8, 2.2, 2.2)
    f.symmetric([(16, 4), (13, 6.5), (10.5, 10.5), (10.5, 14), (12.5, 16.5)])
    f.symmetric([(10, 16.5), (10, 19), (12.5, 19), (12, 21), (9.5, 24), (9.5, 25)])
    pedestal(f, 10)
    f.line((11, 18), (20, 18))
    return f.line((14, 13), (18, 9))


def rook():
    f = Figure().symmetric([(16, 2.5), (13.5, 2.5), (13.5, 5.5), (11, 5.5), (11, 2.5),
                                    (7, 2.5), (7, 9), (10, 10.5), (10, 21), (8, 23), (8, 25)])
    pedestal(f, 10)
    f.line((8, 9), (23, 9))
    return f.line((10, 21), (21, 21))


def queen():
    f = Figure()
    for cx, cy in ((4.5, 8.5), (10, 5), (16, 4), (22, 5), (27.5, 8.5)):
        f.ellipse(cx, cy, 2.2, 2.2)
    f.symmetric([(16, 4), (13.5, 12), (10, 5), (9.5, 13), (4.5, 8.5), (8.5, 19), (8.5, 21),
                         (10.5, 21), (9.5, 24), (9.5, 25)])
    pedestal(f, 11)
    return f.line((9, 19), (22, 19))


def king():
    f = Figure().symmetric([(14, 0), (14, 2), (11, 2), (11, 6), (14, 6), (14, 8)])
    f.ellipse(16, 12, 4, 5)
    f.ellipse(10, 14, 6, 5)
    f.ellipse(22, 14, 6, 5)
    f.symmetric([(4.5, 14), (8.5, 20), (8.5, 22), (9.5, 22), (9.5, 25)])
    pedestal(f, 11)
    f.line((14, 8), (17, 8))
    f.line((9, 19), (22, 19))
    return mirrored_line(f, (13, 9), (12, 12), (13, 16), (14, 18))


FIGURES = {"P": pawn, "N": knight, "B": bishop, "R": rook, "Q": queen, "K": king}


def pbm_text(pixels):
    rows = (" ".join("1" if (x, y) in pixels else "0" for x in range(SIDE)) for y in range(SIDE))
    return f"P1\n{SIDE} {SIDE}\n" + "\n".join(rows) + "\n"


def main():
    PIECES_DIR.mkdir(parents=True, exist_ok=True)
    for letter, draw in FIGURES.items():
        for variant, pixels in draw().images().items():
            (PIECES_DIR / f"BITMAP_{letter}{variant}.pbm").write_text(pbm_text(pixels))


if __name__ == "__main__":
    main()
