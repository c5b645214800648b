#!/usr/bin/env python3
"""Checks the piece images and renders them as the board draws them, into one PNG sheet.

Usage: render-pieces.py [--zoom N] [OUTPUT.png]   (default /tmp/pieces-sheet.png)

For each piece the sheet shows White's and Black's colours on a light and a dark square,
at 26 pixels (a 640-pixel-wide screen), 32 pixels (the images' own size), 45, 60 and 90 pixels
(the 1920-, 2560- and 3840-pixel-wide screens), each drawn from the master the board takes:
the smallest one at least as large as the piece.
"""

import argparse
import pathlib
import struct
import sys
import zlib

PIECES_DIR = pathlib.Path(__file__).resolve().parent.parent / "resources" / "pieces"
LETTERS = "PNBRQK"
SIDE = 32
MASTER_SIDES = (32, 64, 128)
BODY, MASK, OUTLINE = 1, 2, 3

BLACK = (0, 0, 0)
WHITE_BODY = (255, 255, 128)
BLACK_BODY = (255, 0, 0)
LIGHT_SQUARE = (192, 192, 192)
DARK_SQUARE = (128, 128, 128)
SHEET_GROUND = (255, 255, 255)

# (drawn piece side, square side) as on screens 640, 1024, 1920 x 1080, 2560 x 1440 and
# 3840 x 2160 pixels large.
SIZES = [(26, 30), (32, 48), (45, 67), (60, 90), (90, 135)]


class ImageError(Exception):
    pass


def read_pbm(path, side=SIDE):
    """Returns the image as rows of booleans, True for black."""
    try:
        words = [w for line in path.read_text(encoding="ascii").splitlines()
                 for w in line.split("#", 1)[0].split()]
    except (OSError, UnicodeDecodeError) as err:
        raise ImageError(f"{path}: {err}") from err
    if words[:1] != ["P1"] or words[1:3] != [str(side), str(side)]:
        raise ImageError(f"{path}: not a plain {side}x{side} PBM")
    digits = "".join(words[3:])
    if len(digits) != side * side or any(d not in ("0", "1") for d in digits):
        raise ImageError(f"{path}: expected {side * side} digits 0 or 1, found {len(digits)}")
    return [[digits[y * side + x] == "1" for x in range(side)] for y in range(side)]


def relation_faults(letter, body, mask, outline):
    """The places where the three variants of one piece disagree with one another."""
    side = len(mask)
    faults = []
    for name, image in (("body", body), ("outline", outline)):
        stray = sum(image[y][x] and not mask[y][x] for y in range(side) for x in range(side))
        if stray:
            faults.append(f"{letter}: {stray} black pixels of the {name} outside the mask")
    gaps = sum(mask[y][x] and not body[y][x] and not outline[y][x]
               for y in range(side) for x in range(side))
    if gaps:
        faults.append(f"{letter}: {gaps} mask pixels neither body nor outline")
    for y in range(side):
        for x in range(side):
            on_edge = mask[y][x] and any(
                not (0 <= y + dy < side and 0 <= x + dx < side) or not mask[y + dy][x + dx]
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if on_edge and not outline[y][x]:
                faults.append(f"{letter}: contour pixel ({x}, {y}) missing from the outline")
    if not any(mask[side - 1 - y][x] for y in range(4 * side // SIDE) for x in range(side)):
        faults.append(f"{letter}: no base line in the bottom four design rows")
    return faults


def stretch(image, size):
    """Nearest pixel when enlarging; when shrinking, a target pixel is black if any of its
    source pixels is."""
    side = len(image)

    def sources(t):
        first = t * side // size
        last = max(first, ((t + 1) * side - 1) // size) if size < side else first
        return range(first, last + 1)
    spans = [sources(t) for t in range(size)]
    return [[any(image[sy][sx] for sy in spans[ty] for sx in spans[tx]) for tx in range(size)]
            for ty in range(size)]


def master_for(size):
    return next((m for m in MASTER_SIDES if m >= size), MASTER_SIDES[-1])


def compose(masters, size, body_colour, square_colour):
    variants = masters[master_for(size)]
    body, mask, outline = (stretch(variants[v], size) for v in (BODY, MASK, OUTLINE))

    def pixel(x, y):
        if outline[y][x]:
            return BLACK
        if body[y][x]:
            return body_colour
        if mask[y][x]:
            return BLACK
        return square_colour
    return [[pixel(x, y) for x in range(size)] for y in range(size)]


def square_tile(variants, piece_side, square_side, body_colour, square_colour):
    tile = [[square_colour] * square_side for _ in range(square_side)]
    inset = (square_side - piece_side) // 2
    for y, row in enumerate(compose(variants, piece_side, body_colour, square_colour)):
        tile[inset + y][inset:inset + piece_side] = row
    return tile


def build_sheet(pieces, gap=6):
    """One row per piece; in it, for each size, White and Black on a light and a dark square."""
    row_height = max(square for _, square in SIZES)
    sheet = []
    for letter in LETTERS:
        band = [[] for _ in range(row_height)]
        for piece_side, square_side in SIZES:
            tiles = [square_tile(pieces[letter], piece_side, square_side, body, square)
                     for body in (WHITE_BODY, BLACK_BODY) for square in (LIGHT_SQUARE, DARK_SQUARE)]
            for y in range(row_height):
                for tile in tiles:
                    band[y] += tile[y] if y < square_side else [SHEET_GROUND] * square_side
                band[y] += [SHEET_GROUND] * gap
        sheet += band + [[SHEET_GROUND] * len(band[0]) for _ in range(gap)]
    return sheet


def zoomed(rows, factor):
    return [[c for c in row for _ in range(factor)] for row in rows for _ in range(factor)]


def write_png(path, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", nargs="?", default="/tmp/pieces-sheet.png", type=pathlib.Path)
    parser.add_argument("--zoom", type=int, default=1, help="enlarge the whole sheet N times")
    args = parser.parse_args()

    def name(letter, variant, side):
        return f"BITMAP_{letter}{variant}" + ("" if side == SIDE else f"_{side}") + ".pbm"
    try:
        pieces = {letter: {side: {v: read_pbm(PIECES_DIR / name(letter, v, side), side)
                                  for v in (BODY, MASK, OUTLINE)} for side in MASTER_SIDES}
                  for letter in LETTERS}
    except ImageError as err:
        sys.exit(f"render-pieces: {err}")
    faults = [f for letter in LETTERS for side in MASTER_SIDES
              for f in relation_faults(f"{letter} ({side})",
                                       *(pieces[letter][side][v] for v in (BODY, MASK, OUTLINE)))]
    for fault in faults:
        print(f"render-pieces: {fault}", file=sys.stderr)

    write_png(args.output, zoomed(build_sheet(pieces), max(1, args.zoom)))
    print(f"wrote {args.output}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
