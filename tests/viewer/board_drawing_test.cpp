// The board as the window paints it: squares, the composed pieces and the labels, both views.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_layout.h"
#include "board_view.h"
#include "platform/dc.h"
#include "platform/resources.h"
#include "viewer_fixture.h"

namespace {

constexpr TColor Black{0, 0, 0};
constexpr TColor Dark{128, 128, 128};
constexpr TColor Light{192, 192, 192};
constexpr TColor WhiteBody{255, 255, 128};
constexpr TColor BlackBody{255, 0, 0};

TBitmap Image(char piece, int variant) {
    auto image = LoadBitmap(std::string("BITMAP_") + piece + char('0' + variant));
    if (!image) throw std::runtime_error("no image for " + std::string(1, piece));
    return *image;
}

// Every pixel of the square at top-left (x, y), 48 wide, showing the piece drawn at its own
// size 8 pixels in: outline black over body colour over mask black over the square.
void ExpectSquareWithPiece(const TPixels& pixels, int x, int y, TColor square, char piece,
                           TColor body) {
    const TBitmap bodyImage = Image(piece, 1);
    const TBitmap maskImage = Image(piece, 2);
    const TBitmap outlineImage = Image(piece, 3);
    for (int dy = 1; dy < 48; ++dy) {
        for (int dx = 1; dx < 48; ++dx) {
            const int px = dx - 8;
            const int py = dy - 8;
            TColor expected = square;
            if (px >= 0 && py >= 0 && px < 32 && py < 32) {
                if (outlineImage.IsBlack(px, py)) {
                    expected = Black;
                } else if (bodyImage.IsBlack(px, py)) {
                    expected = body;
                } else if (maskImage.IsBlack(px, py)) {
                    expected = Black;
                }
            }
            ASSERT_EQ(pixels.At(x + dx, y + dy), expected)
                << piece << " at " << x + dx << "," << y + dy;
        }
    }
}

void ExpectEmptySquare(const TPixels& pixels, int x, int y, TColor square) {
    for (int dy = 0; dy <= 48; ++dy) {
        for (int dx = 0; dx <= 48; ++dx) {
            const bool border = dx == 0 || dy == 0 || dx == 48 || dy == 48;
            ASSERT_EQ(pixels.At(x + dx, y + dy), border ? Black : square)
                << x + dx << "," << y + dy;
        }
    }
}

// The label's character as the default font draws it at (x, y) on the white client area.
void ExpectCharacterAt(const TPixels& pixels, int x, int y, char c) {
    TPixels expected(pixels.Width(), pixels.Height());
    TDC dc(expected);
    const std::string text(1, c);
    dc.TextOut(x, y, text);
    const TSize extent = dc.GetTextExtent(text);
    ASSERT_GT(extent.cx, 0);
    for (int dy = 0; dy < extent.cy; ++dy) {
        for (int dx = 0; dx < extent.cx; ++dx) {
            ASSERT_EQ(pixels.At(x + dx, y + dy), expected.At(x + dx, y + dy))
                << "'" << c << "' at " << x + dx << "," << y + dy;
        }
    }
}

class BoardDrawing : public ViewerTest {};

TEST_F(BoardDrawing, NormalViewShowsWhiteAtTheBottom) {
    const TPixels& pixels = Start().GetClientPixels();
    // a1 dark at the bottom left, h8 dark at the top right, the other corners light.
    EXPECT_EQ(pixels.At(20, 376), Black);
    EXPECT_EQ(pixels.At(22, 378), Dark);
    EXPECT_EQ(pixels.At(358, 42), Dark);
    EXPECT_EQ(pixels.At(22, 42), Light);
    EXPECT_EQ(pixels.At(358, 378), Light);
    EXPECT_EQ(pixels.At(404, 424), Black) << "the board's bottom right corner";

    ExpectSquareWithPiece(pixels, 212, 328, Light, 'P', WhiteBody); // e2
    ExpectSquareWithPiece(pixels, 212, 376, Dark, 'K', WhiteBody);  // e1
    ExpectSquareWithPiece(pixels, 212, 88, Dark, 'P', BlackBody);   // e7
    ExpectSquareWithPiece(pixels, 164, 40, Dark, 'Q', BlackBody);   // d8
    ExpectSquareWithPiece(pixels, 68, 376, Light, 'N', WhiteBody);  // b1
    ExpectEmptySquare(pixels, 212, 232, Light);                     // e4
    ExpectEmptySquare(pixels, 212, 184, Dark);                      // e5
}

TEST_F(BoardDrawing, ReversedViewShowsBlackAtTheBottom) {
    TKovWindow& window = Start();
    window.HandleReverseMsg();
    window.UpdateWindow();
    const TPixels& pixels = window.GetClientPixels();
    // a1 now at the top right, h8 at the bottom left; both still dark.
    ExpectSquareWithPiece(pixels, 356, 40, Dark, 'R', WhiteBody);   // a1
    ExpectSquareWithPiece(pixels, 20, 376, Dark, 'R', BlackBody);   // h8
    ExpectSquareWithPiece(pixels, 164, 40, Dark, 'K', WhiteBody);   // e1
    ExpectSquareWithPiece(pixels, 164, 376, Light, 'K', BlackBody); // e8
    ExpectSquareWithPiece(pixels, 212, 376, Dark, 'Q', BlackBody);  // d8
}

TEST_F(BoardDrawing, LabelsNameTheRanksAndFilesOfEitherView) {
    TKovWindow& window = Start();
    for (int reversed = 0; reversed < 2; ++reversed) {
        SCOPED_TRACE(reversed ? "reversed" : "normal");
        const char* ranks = reversed ? "12345678" : "87654321";
        const char* files = reversed ? "hgfedcba" : "abcdefgh";
        const TPixels& pixels = window.GetClientPixels();
        for (int i = 0; i < 8; ++i) {
            ExpectCharacterAt(pixels, 414, 54 + 48 * i, ranks[i]);
            ExpectCharacterAt(pixels, 39 + 48 * i, 18, files[i]);
        }
        window.HandleReverseMsg();
        window.UpdateWindow();
    }
}

TEST_F(BoardDrawing, PiecesAreDrawnLargerInTheirSquaresOnANarrowScreen) {
    // 30-pixel squares hold 26-pixel pieces, 2 pixels in.
    const TPixels& pixels = Start({640, 480}).GetClientPixels();
    const int left = 20 + 4 * 30; // e2
    const int top = 40 + 6 * 30;
    bool bodySeen = false;
    for (int y = top + 1; y < top + 30; ++y) {
        for (int x = left + 1; x < left + 30; ++x) {
            const bool inPiece = x >= left + 2 && x < left + 28 && y >= top + 2 && y < top + 28;
            if (!inPiece) {
                ASSERT_EQ(pixels.At(x, y), Light) << x << "," << y;
            }
            bodySeen = bodySeen || pixels.At(x, y) == WhiteBody;
        }
    }
    EXPECT_TRUE(bodySeen);
    EXPECT_EQ(pixels.At(20, 40 + 7 * 30), Black) << "a1's corner";
    EXPECT_EQ(pixels.At(22, 40 + 7 * 30 + 1), Dark);
}

TEST_F(BoardDrawing, TheFirstPaintArmsTheStartUpTimerOnce) {
    TKovWindow unshown(nullptr, ProgramTitle, {1024, 768});
    EXPECT_TRUE(unshown.FirstPaintPending());
    EXPECT_FALSE(unshown.GetTimerPeriod(1));

    TKovWindow& window = Start();
    EXPECT_FALSE(window.FirstPaintPending());
    EXPECT_EQ(window.StartupTimer(), 1);
    EXPECT_EQ(window.GetTimerPeriod(1), 800);
    window.KillTimer(1);
    window.Invalidate();
    window.UpdateWindow();
    EXPECT_FALSE(window.GetTimerPeriod(1)) << "a later paint arms nothing";
}

// The left edge of a White pawn's round head on e2, drawn side pixels large at (left, top):
// for each row from the top of the head to its widest, the first column that is not the square.
std::vector<int> HeadEdge(const TPixels& pixels, int left, int top, int side) {
    std::vector<int> edge;
    for (int y = top; y < top + side * 9 / 32; ++y) {
        for (int x = left; x < left + side / 2; ++x) {
            if (pixels.At(x, y) != Light) {
                edge.push_back(x);
                break;
            }
        }
    }
    return edge;
}

// The widest step of the edge's staircase, as the smaller of its width and height: a block of
// identical pixels at the edge. A smooth curve drawn crisp has steps one pixel wide or high.
int WidestStep(const std::vector<int>& edge) {
    int widest = 0;
    for (std::size_t first = 0; first < edge.size();) {
        std::size_t next = first;
        while (next < edge.size() && edge[next] == edge[first]) ++next;
        if (first > 0 && next < edge.size()) {
            const int height = int(next - first);
            const int width = edge[first] - edge[next];
            widest = std::max(widest, std::min(height, width));
        }
        first = next;
    }
    return widest;
}

TEST(PieceImages, TheOwnImagesUpToTheirSizeThenTheSmallestMasterLargeEnough) {
    TKovWindow window(nullptr, ProgramTitle, {1024, 768});
    window.Create();
    const PieceImages& images = window.Board().Images();
    for (int16_t piece = 1; piece <= 6; ++piece) {
        for (int variant = 0; variant < 3; ++variant) {
            EXPECT_EQ(&images.For(piece, variant, 26), &images.Own(piece, variant));
            EXPECT_EQ(&images.For(piece, variant, 32), &images.Own(piece, variant));
            EXPECT_EQ(&images.For(piece, variant, 33), &images.Master(0, piece, variant));
            EXPECT_EQ(&images.For(piece, variant, 64), &images.Master(0, piece, variant));
            EXPECT_EQ(&images.For(piece, variant, 90), &images.Master(1, piece, variant));
            EXPECT_EQ(&images.For(piece, variant, 200), &images.Master(1, piece, variant));
        }
    }
    EXPECT_EQ(images.For(1, 1, 90)->Width(), 128);
}

class LargeBoard : public ViewerTest {
  protected:
    // The head's edge of the White pawn on e2 as the window shows it now, or as pixels drawn
    // at the window's layout show it.
    std::vector<int> PawnHeadEdge() { return PawnHeadEdge(Window().GetClientPixels()); }
    std::vector<int> PawnHeadEdge(const TPixels& pixels) {
        const int inset =
            (Window().Layout().squareSide - Window().Layout().stretchedBitmapSide) / 2;
        return HeadEdge(pixels, 20 + 4 * Window().Layout().squareSide + inset,
                        40 + 6 * Window().Layout().squareSide + inset,
                        Window().Layout().stretchedBitmapSide);
    }
};

TEST_F(LargeBoard, APieceFromALargeMasterHasNoStairStepEdges) {
    Start({2560, 1440});
    ASSERT_EQ(Window().Layout().stretchedBitmapSide, 60);
    // From the 64-pixel master, a master pixel is about a screen pixel: steps one pixel wide.
    const std::vector<int> fine = PawnHeadEdge();
    ASSERT_GE(fine.size(), 8u);
    EXPECT_EQ(WidestStep(fine), 1);

    Start({3840, 2160});
    ASSERT_EQ(Window().Layout().squareSide, 135);
    ASSERT_EQ(Window().Layout().stretchedBitmapSide, 90);
    // From the 128-pixel master, shrunk: where two master pixels fold into one a step may
    // take two, never the three of a 32-pixel image's pixel.
    const std::vector<int> crisp = PawnHeadEdge();
    ASSERT_GE(crisp.size(), 12u);
    EXPECT_LE(WidestStep(crisp), 2);

    // The 32-pixel images stretched to the same size show their pixels as blocks of three.
    BoardView withoutMasters;
    withoutMasters.SetTheme(*FindBoardTheme("Classic"));
    withoutMasters.LoadImages(false);
    TPixels pixels(Window().GetClientPixels().Width(), Window().GetClientPixels().Height());
    TDC dc(pixels);
    withoutMasters.Draw(dc, Window().Layout(), Window().Cursor().ShownPosition(), false);
    const std::vector<int> stretched = PawnHeadEdge(pixels);
    EXPECT_EQ(WidestStep(stretched), 3);
    EXPECT_NE(crisp, stretched);
}

} // namespace
