/*
 * Tests a drawing context that works in the manner of Windows GDI but draws into pixels in memory.
 * A TDC writes to a TPixels with its current brush, pen and clip region, a TMemoryDC holds the
 * black and white bitmap that StretchBlt reads, and the tests then compare single pixels or whole
 * rows. They cover raster operations and the three passes that build a piece, scaling, polygons,
 * clipping, text and the copying of colour images.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/dc.h"

namespace {

constexpr TColor Red{255, 0, 0};
constexpr TColor Grey{128, 128, 128};
constexpr TColor Yellow{255, 255, 128};

TBitmap bitmapFrom(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first.
    TBitmap bitmap(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetBlack(x, y, rows[y][x] == '#');
    }
    return bitmap;
}

std::string rowOf(const TPixels& pixels, int y, TColor ink) {
    std::string row;
    // Whatever is not the ink shows as '.', so grey and white look the same here; tests that need
    // to tell them apart look at the pixel itself.
    for (int x = 0; x < pixels.Width(); ++x) row += pixels.At(x, y) == ink ? '#' : '.';
    return row;
}

// The three passes that compose a piece: mask with SRCAND, body in the side's colour
// and outline in black, both with the brush-where-black operation.
void composePiece(TDC& dc, const TBitmap& body, const TBitmap& mask, const TBitmap& outline,
                  TColor side, int x, int y, int side_px) {
    TMemoryDC memory(dc);
    dc.SelectObject(TBrush::Black());
    // Black has all bits clear and white all bits set, so the AND blackens what lies under the
    // mask's black and leaves the rest as it was.
    memory.SelectObject(mask);
    dc.StretchBlt(x, y, side_px, side_px, memory, 0, 0, mask.Width(), mask.Height(), RopSrcAnd);
    // The operation paints with the brush selected at that moment, so the brush has to change
    // before each of the two later passes.
    dc.SelectObject(TBrush(side));
    memory.SelectObject(body);
    dc.StretchBlt(x, y, side_px, side_px, memory, 0, 0, body.Width(), body.Height(),
                  RopBrushWhereSourceBlack);
    // The outline comes last because it may overlap the body: a pixel black in both has to end
    // black, and in the reverse order it would take the side's colour.
    dc.SelectObject(TBrush::Black());
    memory.SelectObject(outline);
    dc.StretchBlt(x, y, side_px, side_px, memory, 0, 0, outline.Width(), outline.Height(),
                  RopBrushWhereSourceBlack);
}

struct PixelCase {
    bool mask, body, outline;
    TColor destination;
    TColor expected;
};

TEST(PieceComposition, EachPixelFollowsOutlineThenBodyThenMask) {
    // The last pass that touches a pixel decides: the mask alone gives black, the body gives
    // yellow with or without the mask, the outline gives black over both, and a pixel in none of
    // them keeps the destination's colour.
    const PixelCase cases[] = {
        {false, false, false, Grey, Grey},       {false, false, false, Red, Red},
        {true, false, false, Grey, ColorBlack},  {true, true, false, Grey, Yellow},
        {true, true, true, Grey, ColorBlack},    {true, false, true, Grey, ColorBlack},
        {true, true, false, ColorWhite, Yellow}, {false, false, true, Grey, ColorBlack},
        {false, true, false, Grey, Yellow},      {true, true, false, Red, Yellow},
    };
    for (const PixelCase& c : cases) {
        // Bitmaps of one pixel keep scaling out of the result.
        TBitmap mask(1, 1), body(1, 1), outline(1, 1);
        mask.SetBlack(0, 0, c.mask);
        body.SetBlack(0, 0, c.body);
        outline.SetBlack(0, 0, c.outline);
        TPixels screen(1, 1, c.destination);
        TDC dc(screen);
        composePiece(dc, body, mask, outline, Yellow, 0, 0, 1);
        EXPECT_EQ(screen.At(0, 0), c.expected)
            << "mask " << c.mask << " body " << c.body << " outline " << c.outline;
    }
}

TEST(StretchBlt, TernaryOperationsWorkOnEveryBit) {
    struct Case {
        uint32_t rop;
        bool sourceBlack;
        TColor brush, destination, expected;
    };
    // Both colours have mixed bits, so an operation that did not work bit by bit would show. In
    // the XOR case a white source inverts the destination: 5A 3C 0F becomes A5 C3 F0.
    const TColor d = TColor::FromRgb(0x5A3C0F), p = TColor::FromRgb(0x13F0A7);
    const Case cases[] = {
        {RopSrcCopy, true, p, d, ColorBlack},
        {RopSrcCopy, false, p, d, ColorWhite},
        {RopSrcAnd, true, p, d, ColorBlack},
        {RopSrcAnd, false, p, d, d},
        {RopBrushWhereSourceBlack, true, p, d, p},
        {RopBrushWhereSourceBlack, false, p, d, d},
        {0x00660046 /* source XOR destination */, false, p, d, TColor::FromRgb(0xA5C3F0)},
    };
    for (const Case& c : cases) {
        TBitmap source(1, 1);
        source.SetBlack(0, 0, c.sourceBlack);
        TPixels screen(1, 1, c.destination);
        TDC dc(screen);
        TMemoryDC memory(dc);
        memory.SelectObject(source);
        dc.SelectObject(TBrush(c.brush));
        dc.StretchBlt(0, 0, 1, 1, memory, 0, 0, 1, 1, c.rop);
        EXPECT_EQ(screen.At(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(StretchBlt, ShrinkingKeepsEveryBlackPixelAndStretchingRepeatsPixels) {
    // A one-pixel grid line at every third column and row must survive 6 -> 2.
    const TBitmap grid = bitmapFrom({"..#..#", "......", "..#..#", "......", "......", "#....."});
    TPixels shrunk(2, 2);
    TDC dc(shrunk);
    TMemoryDC memory(dc);
    memory.SelectObject(grid);
    dc.StretchBlt(0, 0, 2, 2, memory, 0, 0, 6, 6, RopSrcCopy);
    // A target pixel stands for 3 by 3 source pixels and is black if one of them is. The lower
    // left block has a single black pixel, in the last row, and comes out black; the lower right
    // has none and comes out white.
    EXPECT_EQ(rowOf(shrunk, 0, ColorBlack), "##");
    EXPECT_EQ(rowOf(shrunk, 1, ColorBlack), "#.");

    const TBitmap dot = bitmapFrom({"#.", ".."});
    TPixels stretched(4, 4);
    TDC big(stretched);
    // The memory context takes another bitmap and now serves a second target. Going from 2 to 4
    // turns a source pixel into a block of 2 by 2.
    memory.SelectObject(dot);
    big.StretchBlt(0, 0, 4, 4, memory, 0, 0, 2, 2, RopSrcCopy);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(rowOf(stretched, y, ColorBlack), y < 2 ? "##.." : "....");
}

TEST(StretchBlt, PiecesAt32And60AndShrunkTo26KeepTheirSize) {
    TBitmap full(32, 32);
    for (int i = 0; i < 32; ++i) full.SetBlack(i, i, true); // a diagonal
    // 26 shrinks the bitmap, 32 copies it one to one and 60 stretches it by a factor that is no
    // whole number.
    for (int side : {26, 32, 60}) {
        TPixels screen(70, 70, Grey);
        TDC dc(screen);
        TMemoryDC memory(dc);
        memory.SelectObject(full);
        dc.StretchBlt(5, 5, side, side, memory, 0, 0, 32, 32, RopSrcAnd);
        // The diagonal must run from corner to corner without a gap at all three sizes.
        for (int i = 0; i < side; ++i) {
            ASSERT_EQ(screen.At(5 + i, 5 + i), ColorBlack) << side << " at " << i;
        }
        // The pixels just beyond both ends of the diagonal stay grey, so the piece starts at 5 and
        // covers side pixels. For 60 the far one is pixel 65, still inside the 70 of the screen.
        EXPECT_EQ(screen.At(5 + side, 5 + side), Grey);
        EXPECT_EQ(screen.At(4, 4), Grey);
    }
}

TEST(Polygon, SquaresShareOneBlackGridLine) {
    TPixels screen(9, 5, Red);
    TDC dc(screen);
    dc.SetPolyFillMode(TFillMode::Winding);
    dc.SelectObject(TPen::Black());
    // The corners are pixels of the outline, so a square from 0 to 4 takes five columns. Column 4
    // belongs to both squares: the second one draws it black again and fills columns 5 to 7, which
    // leaves a single line between the two fills.
    const std::array<TPoint, 4> left{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}};
    const std::array<TPoint, 4> right{{{4, 0}, {8, 0}, {8, 4}, {4, 4}}};
    dc.SelectObject(TBrush(Grey));
    dc.Polygon(left);
    dc.SelectObject(TBrush(ColorWhite));
    dc.Polygon(right);
    const char* expected[] = {"#########", "#...#...#", "#...#...#", "#...#...#", "#########"};
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(rowOf(screen, y, ColorBlack), expected[y]) << "row " << y;
        if (y > 0 && y < 4) {
            EXPECT_EQ(screen.At(2, y), Grey);
            EXPECT_EQ(screen.At(6, y), ColorWhite);
        }
    }
    for (int x = 0; x < 9; ++x) EXPECT_EQ(screen.At(x, 4), ColorBlack);
}

TEST(Polygon, WindingFillsWhatAlternateLeavesOpen) {
    // Two laps around the same square: winding number 2 inside.
    const std::array<TPoint, 8> twice{
        {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {6, 0}, {6, 6}, {0, 6}}};
    // Winding fills where the winding number is not 0, alternate where a ray outwards crosses an
    // odd number of edges. Two laps give 2 in both counts, so the first mode fills the square and
    // the second leaves it red.
    for (auto [mode, filled] :
         {std::pair{TFillMode::Winding, true}, {TFillMode::Alternate, false}}) {
        TPixels screen(7, 7, Red);
        TDC dc(screen);
        dc.SetPolyFillMode(mode);
        dc.SelectObject(TBrush(Grey));
        dc.Polygon(twice);
        EXPECT_EQ(screen.At(3, 3) == Grey, filled);
        // The outline is drawn in both modes, with the black pen that a new context starts with.
        EXPECT_EQ(screen.At(0, 3), ColorBlack);
    }
}

TEST(DeviceContext, SelectReturnsWhatWasSelectedBefore) {
    TPixels screen(1, 1);
    TDC dc(screen);
    // A new context starts with a white brush, a black pen and the alternate mode. Brush and pen
    // are kept apart: selecting a pen returns the pen before it, whatever brushes were selected in
    // between.
    EXPECT_EQ(dc.SelectObject(TBrush(Red)), TBrush(ColorWhite));
    EXPECT_EQ(dc.SelectObject(TBrush::Black()), TBrush(Red));
    EXPECT_EQ(dc.SelectObject(TPen(Red)), TPen::Black());
    EXPECT_EQ(dc.SetPolyFillMode(TFillMode::Winding), TFillMode::Alternate);
    EXPECT_EQ(dc.SetPolyFillMode(TFillMode::Alternate), TFillMode::Winding);
}

TEST(DeviceContext, ClipRegionKeepsDrawingInside) {
    TPixels screen(10, 10, Red);
    TRegion clip;
    clip.Add({2, 2, 5, 5});
    TDC dc(screen, clip);
    dc.SelectObject(TBrush(Grey));
    // The polygon covers all 10 by 10 pixels in grey and black, and the text is drawn across the
    // clip's corner. Neither uses red, so a pixel that is still red at the end was kept out by the
    // clip.
    const std::array<TPoint, 4> all{{{0, 0}, {9, 0}, {9, 9}, {0, 9}}};
    dc.Polygon(all);
    dc.TextOut(0, 0, "W");
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = clip.Contains({x, y});
            EXPECT_EQ(screen.At(x, y) != Red, inside) << x << "," << y;
        }
    }
}

TEST(TextOut, OpaqueBoxOfBlackAndWhiteOnlyAndBlanksWipeALetter) {
    TPixels screen(60, 40, Red);
    TDC dc(screen);
    const TSize box = dc.GetTextExtent("g");
    ASSERT_GT(box.cx, 0);
    ASSERT_GT(box.cy, 0);
    dc.TextOut(10, 5, "g");
    int black = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inBox = x >= 10 && x < 10 + box.cx && y >= 5 && y < 5 + box.cy;
            const TColor c = screen.At(x, y);
            if (!inBox) {
                ASSERT_EQ(c, Red) << x << "," << y;
            } else {
                // Shades between black and white, as smoothed letters have, would fail here, and
                // so would a red pixel that the box left uncovered.
                ASSERT_TRUE(c == ColorBlack || c == ColorWhite) << x << "," << y;
                black += c == ColorBlack;
            }
        }
    }
    // Without this a box left entirely white would pass.
    EXPECT_GT(black, 0);
    // Blanks have no black of their own, but their opaque box is painted white. The two together
    // have to cover the box of the g, or parts of the letter would remain.
    dc.TextOut(10, 5, "  ");
    for (int y = 5; y < 5 + box.cy; ++y) {
        for (int x = 10; x < 10 + box.cx; ++x) ASSERT_EQ(screen.At(x, y), ColorWhite);
    }
}

} // namespace

// A colour image copied in, and a rectangle filled, only where the clip lets them.
TEST(CopyPixels, CopiesAndFillsInsideTheClipAndTheTarget) {
    TPixels source(4, 3, TColor{10, 20, 30});
    // The last pixel gets a colour of its own: with the image placed at (2, 2) it belongs at (5,
    // 4), so a shift or a mirrored copy would show.
    source.Set(3, 2, TColor{1, 2, 3});
    TPixels target(6, 6);
    TRegion clip;
    // Together the rectangles open columns 0 to 3 down to row 2 and columns 4 and 5 down to row 5.
    // The right and bottom bounds do not belong to a rectangle, so row 3 is outside the first.
    clip.Add({0, 0, 6, 3});
    clip.Add({4, 3, 6, 6});
    TDC dc(target, clip);
    dc.CopyPixels(2, 2, source); // reaches past the target's right edge
    EXPECT_EQ(target.At(2, 2), (TColor{10, 20, 30}));
    EXPECT_EQ(target.At(5, 2), (TColor{10, 20, 30}));
    EXPECT_EQ(target.At(2, 3), ColorWhite) << "outside the clip";
    EXPECT_EQ(target.At(5, 4), (TColor{1, 2, 3})) << "the source's last pixel in its place";
    EXPECT_EQ(target.At(4, 4), (TColor{10, 20, 30}));
    EXPECT_EQ(target.At(1, 1), ColorWhite);

    // The rectangle begins outside the target and ends before column 2 and row 5. The clip takes
    // away rows 3 and 4 as well, which leaves 2 by 3 pixels to fill.
    dc.FillRect({-2, -2, 2, 5}, TColor{200, 0, 0});
    EXPECT_EQ(target.At(0, 0), (TColor{200, 0, 0}));
    EXPECT_EQ(target.At(1, 2), (TColor{200, 0, 0}));
    EXPECT_EQ(target.At(1, 3), ColorWhite) << "outside the clip";
    EXPECT_EQ(target.At(2, 0), ColorWhite) << "right of the rectangle";
}
