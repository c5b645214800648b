// The window and its nine controls laid out from the 1024 x 768 design on screens of other sizes.
#include <gtest/gtest.h>

#include <QWidget>

#include "layout.h"
#include "platform/system.h"
#include "viewer_fixture.h"

namespace {

TRect At(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

struct LayoutCase {
    TSize screen;
    int squareSide;
    int pieceSide;
    TRect gameBar;
    TRect moveBar;
    TRect moveLabel;
    TRect gameText;
    TRect headerText;
    TRect reverseButton;
    TRect nextGameButton;
    TSize window;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.screen.cx << " x " << c.screen.cy;
}

class Layout : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void TearDown() override { SetScreenSizeForTesting(std::nullopt); }
};

TEST_P(Layout, ScalesTheDesignToTheScreen) {
    const LayoutCase& c = GetParam();
    SetScreenSizeForTesting(c.screen);
    TKovWindow window(nullptr, ProgramTitle);

    EXPECT_EQ(window.ScreenWidth, c.screen.cx);
    EXPECT_EQ(window.ScreenHeight, c.screen.cy);
    EXPECT_EQ(SquareSide, c.squareSide);
    EXPECT_EQ(BoardSide, 8 * c.squareSide);
    EXPECT_EQ(StretchedBitmapSide, c.pieceSide);
    // Never scaled: the board always starts at (20, 40).
    EXPECT_EQ(BoardCorner_x, 20);
    EXPECT_EQ(BoardCorner_y, 40);
    EXPECT_EQ(FirstBar_x, 452);
    EXPECT_EQ(TextWindow_y, 479);

    EXPECT_EQ(window.GameBar->GetRect(), c.gameBar);
    EXPECT_EQ(window.MoveBar->GetRect(), c.moveBar);
    EXPECT_EQ(window.MoveLabel->GetRect(), c.moveLabel);
    EXPECT_EQ(window.GameText->GetRect(), c.gameText);
    EXPECT_EQ(window.HeaderText->GetRect(), c.headerText);
    EXPECT_EQ(window.ReverseButton->GetRect(), c.reverseButton);
    EXPECT_EQ(window.NextGameButton->GetRect(), c.nextGameButton);
    EXPECT_EQ(window.Attr.X, 1);
    EXPECT_EQ(window.Attr.Y, 1);
    EXPECT_EQ((TSize{window.Attr.W, window.Attr.H}), c.window);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Layout,
    ::testing::Values(
        // The design itself.
        LayoutCase{{1024, 768},
                   48,
                   32,
                   At(452, 40, 100, 192),
                   At(582, 40, 100, 192),
                   At(597, 14, 120, 26),
                   At(20, 479, 925, 200),
                   At(452, 262, 350, 240),
                   At(712, 40, 150, 24),
                   At(712, 208, 150, 24),
                   {970, 760}},
        // Half the board's side is 120 here, scaled once more by the height: bars 75 high.
        LayoutCase{{640, 480},
                   30,
                   26,
                   At(282, 25, 62, 75),
                   At(363, 25, 62, 75),
                   At(373, 8, 75, 16),
                   At(12, 299, 578, 125),
                   At(282, 118, 218, 150),
                   At(445, 25, 93, 15),
                   At(445, 85, 93, 15),
                   {606, 475}},
        // One pixel short of the design width, the pieces are drawn 10 pixels larger.
        LayoutCase{{1023, 768},
                   47,
                   42,
                   At(451, 40, 99, 188),
                   At(581, 40, 99, 188),
                   At(596, 14, 119, 26),
                   At(19, 479, 924, 200),
                   At(451, 258, 349, 240),
                   At(711, 40, 149, 24),
                   At(711, 204, 149, 24),
                   {969, 760}},
        LayoutCase{{1280, 1024},
                   60,
                   40,
                   At(565, 53, 125, 320),
                   At(727, 53, 125, 320),
                   At(746, 18, 150, 34),
                   At(25, 638, 1156, 266),
                   At(565, 413, 437, 320),
                   At(890, 53, 187, 32),
                   At(890, 341, 187, 32),
                   {1212, 1013}},
        LayoutCase{{1920, 1080},
                   90,
                   60,
                   At(847, 56, 187, 506),
                   At(1091, 56, 187, 506),
                   At(1119, 19, 225, 36),
                   At(37, 673, 1734, 281),
                   At(847, 604, 656, 337),
                   At(1335, 56, 281, 33),
                   At(1335, 528, 281, 33),
                   {1818, 1068}}));

TEST(LayoutAtStart, HoldsTheDesignBeforeAnyWindowIsMade) {
    // The values a window leaves behind are its screen's; the design is what the program
    // starts with.
    ResetLayoutToDesign();
    EXPECT_EQ(SquareSide, 48);
    EXPECT_EQ(BoardSide, 384);
    EXPECT_EQ(FirstBar_x, 452);
    EXPECT_EQ(TextWindow_y, 479);
    EXPECT_EQ(BitmapSide, 32);
}

class WindowPlacement : public ViewerTest {};

TEST_F(WindowPlacement, TheShownWindowStandsAtOneOneWithItsScaledSize) {
    TKovWindow& window = Start({640, 480});
    const QWidget* frame = window.GetFrameWidget();
    EXPECT_EQ(frame->pos(), QPoint(1, 1));
    EXPECT_EQ(frame->size(), QSize(606, 475));
    EXPECT_EQ(window.GetCaption(), "Tolvar 1.52");
    EXPECT_EQ(window.GetClassName(), "TKovWindow");
}

} // namespace
