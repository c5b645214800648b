// The window and its nine controls laid out from the 1024 x 768 design on screens of other
// sizes, and again when the window's size changes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QFontMetrics>
#include <QWidget>

#include "board_layout.h"
#include "board_view.h"
#include "viewer_fixture.h"
#include "tolvar_version.h"

namespace {

// Turns a place and a size into edges. Right and bottom lie just outside the rectangle: At(452,
// 40, 100, 192) runs to x 552 and y 232.
TRect At(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

// One screen and what the layout must make of it, in pixels.
struct LayoutCase {
    TSize screen;
    // 48 design pixels times the layout's width over 1024, rounded down: 30 for 640, 47 for 1023,
    // and 67 for 1920 x 1080, which is laid out 1440 wide.
    int squareSide;
    int pieceSide;
    TRect gameBar;
    TRect moveBar;
    TRect moveLabel;
    TRect gameLabel;
    TRect gameText;
    TRect headerText;
    TRect reverseButton;
    TRect nextGameButton;
    // The design's 970 x 760 scaled by width and height and rounded down. For a layout of 1440 x
    // 1080 this is 1364 x 1068, from 1364.06 and 1068.75.
    TSize window;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.screen.cx << " x " << c.screen.cy;
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ScalesTheDesignToTheScreen) {
    const LayoutCase& c = GetParam();
    TKovWindow window(nullptr, ProgramTitle, c.screen);

    EXPECT_EQ(window.Screen().cx, c.screen.cx);
    EXPECT_EQ(window.Screen().cy, c.screen.cy);
    EXPECT_EQ(window.Layout().squareSide, c.squareSide);
    EXPECT_EQ(window.Layout().boardSide, 8 * c.squareSide);
    EXPECT_EQ(window.Layout().stretchedBitmapSide, c.pieceSide);
    // Never scaled: the board always starts at (20, 40).
    EXPECT_EQ(window.Layout().boardCorner_x, 20);
    EXPECT_EQ(window.Layout().boardCorner_y, 40);
    EXPECT_EQ(window.Layout().firstBar_x, 452);
    EXPECT_EQ(window.Layout().textWindow_y, 479);

    EXPECT_EQ(window.GameBar()->GetRect(), c.gameBar);
    EXPECT_EQ(window.MoveBar()->GetRect(), c.moveBar);
    EXPECT_EQ(window.MoveLabel()->GetRect(), c.moveLabel);
    EXPECT_EQ(window.GameLabel()->GetRect(), c.gameLabel);
    EXPECT_EQ(window.GameText()->GetRect(), c.gameText);
    EXPECT_EQ(window.HeaderText()->GetRect(), c.headerText);
    EXPECT_EQ(window.ReverseButton()->GetRect(), c.reverseButton);
    EXPECT_EQ(window.NextGameButton()->GetRect(), c.nextGameButton);
    EXPECT_EQ(window.Attr.X, 1);
    EXPECT_EQ(window.Attr.Y, 1);
    EXPECT_EQ((TSize{window.Attr.W, window.Attr.H}), c.window);
}

// The value alone, without a window, holds the same figures.
TEST_P(Layout, LayoutForGivesTheFiguresOfTheScreen) {
    const LayoutCase& c = GetParam();
    const BoardLayout layout = LayoutFor(c.screen);
    EXPECT_EQ(layout.squareSide, c.squareSide);
    EXPECT_EQ(layout.boardSide, 8 * c.squareSide);
    EXPECT_EQ(layout.stretchedBitmapSide, c.pieceSide);
    EXPECT_EQ(layout.Board(), TRect(20, 40, 20 + 8 * c.squareSide, 40 + 8 * c.squareSide));
    const ControlPlaces& places = layout.controls;
    EXPECT_EQ(places.gameBar, c.gameBar);
    EXPECT_EQ(places.moveBar, c.moveBar);
    EXPECT_EQ(places.moveLabel, c.moveLabel);
    EXPECT_EQ(places.gameLabel, c.gameLabel);
    EXPECT_EQ(places.gameText, c.gameText);
    EXPECT_EQ(places.headerText, c.headerText);
    EXPECT_EQ(places.reverseButton, c.reverseButton);
    EXPECT_EQ(places.nextGameButton, c.nextGameButton);
    EXPECT_EQ(places.window, c.window);
}

// The tag pane keeps its place and width and ends 4 design pixels above the score's caption.
INSTANTIATE_TEST_SUITE_P(
    Screens, Layout,
    ::testing::Values(
        // The design itself.
        LayoutCase{{1024, 768},
                   48,
                   32,
                   At(452, 40, 100, 192),
                   At(582, 40, 100, 192),
                   At(603, 14, 259, 26),
                   At(452, 14, 145, 26),
                   At(20, 479, 925, 200),
                   At(452, 262, 350, 187),
                   At(712, 40, 150, 24),
                   At(712, 208, 150, 24),
                   {970, 760}},
        // Half the board's side is 120 here, scaled once more by the height: bars 75 high.
        LayoutCase{{640, 480},
                   30,
                   26,
                   At(282, 25, 62, 75),
                   At(363, 25, 62, 75),
                   At(433, 8, 167, 17),
                   At(282, 8, 145, 17),
                   At(12, 299, 578, 125),
                   At(282, 118, 218, 163),
                   At(445, 25, 93, 15),
                   At(445, 85, 93, 15),
                   {606, 475}},
        // One pixel short of the design width, the pieces are drawn 10 pixels larger.
        LayoutCase{{1023, 768},
                   47,
                   42,
                   At(451, 40, 99, 188),
                   At(581, 40, 99, 188),
                   At(602, 14, 258, 26),
                   At(451, 14, 145, 26),
                   At(19, 479, 924, 200),
                   At(451, 258, 349, 191),
                   At(711, 40, 149, 24),
                   At(711, 204, 149, 24),
                   {969, 760}},
        LayoutCase{{1280, 1024},
                   60,
                   40,
                   At(565, 53, 125, 320),
                   At(727, 53, 125, 320),
                   At(746, 18, 331, 35),
                   At(565, 18, 175, 35),
                   At(25, 638, 1156, 266),
                   At(565, 413, 437, 186),
                   At(890, 53, 187, 32),
                   At(890, 341, 187, 32),
                   {1212, 1013}},
        // Wider than 4:3: laid out as 1440 x 1080. Half the board would push the tags below
        // the score's caption; the bars end higher.
        LayoutCase{{1920, 1080},
                   67,
                   45,
                   At(635, 56, 140, 364),
                   At(818, 56, 140, 364),
                   At(839, 19, 372, 37),
                   At(635, 19, 198, 37),
                   At(28, 673, 1300, 281),
                   At(635, 462, 492, 170),
                   At(1001, 56, 210, 33),
                   At(1001, 386, 210, 33),
                   {1364, 1068}}));

TEST(LayoutAtStart, HoldsTheDesignBeforeAnyWindowIsMade) {
    // The values a window leaves behind are its screen's; the design is what the program
    // starts with.
    const BoardLayout design = DesignLayout();
    EXPECT_EQ(design.squareSide, 48);
    EXPECT_EQ(design.boardSide, 384);
    EXPECT_EQ(design.firstBar_x, 452);
    EXPECT_EQ(design.textWindow_y, 479);
    EXPECT_EQ(design.bitmapSide, 32);
}

// The smaller of the width and 4/3 of the height, rounded down. For 1280 x 800 the height allows
// 1066.67, which gives 1066; for 600 x 800 it would allow 1066 too, but the width of 600 is less.
TEST(LayoutWidth, IsAtMostFourThirdsOfTheHeight) {
    EXPECT_EQ(LayoutWidth(1024, 768), 1024);
    EXPECT_EQ(LayoutWidth(1366, 768), 1024);
    EXPECT_EQ(LayoutWidth(1280, 800), 1066);
    EXPECT_EQ(LayoutWidth(3840, 2160), 2880);
    EXPECT_EQ(LayoutWidth(1280, 1024), 1280) << "taller screens use their width";
    EXPECT_EQ(LayoutWidth(600, 800), 600);
}

// Goes from a window's size back to its screen. Scaling by 970 / 1024 and rounding down gives some
// neighbouring screens the same window, 1024 and 1025 wide for example, so the answer is only
// unique as the smallest. The test therefore compares windows and not the screens it began with.
TEST(ScreenGivingWindow, IsTheSmallestScreenWhoseWindowHasThatSize) {
    for (const TSize screen : {TSize{1024, 768}, TSize{640, 480}, TSize{1280, 1024},
                               TSize{1023, 767}, TSize{1440, 1080}}) {
        const TSize window = WindowSizeFor(screen.cx, screen.cy);
        const TSize found = ScreenGivingWindow(window);
        EXPECT_EQ(WindowSizeFor(found.cx, found.cy), window);
        // A screen one pixel less each way must give a window smaller in both directions, or the
        // screen found was not the smallest.
        EXPECT_LT(WindowSizeFor(found.cx - 1, found.cy - 1).cx, window.cx);
        EXPECT_LT(WindowSizeFor(found.cx - 1, found.cy - 1).cy, window.cy);
    }
    EXPECT_EQ(ScreenGivingWindow({970, 760}), (TSize{1024, 768}));
    EXPECT_EQ(ScreenGivingWindow({606, 475}), (TSize{640, 480}));
}

// Every control inside the client area, nothing over the board or its labels, the tags above
// the score's caption and the score below it.
void ExpectClearLayout(const TKovWindow& window, const std::string& what) {
    SCOPED_TRACE(what);
    const TSize client = window.GetClientSize();
    const TRect inside{0, 0, client.cx, client.cy};
    const TControl* controls[] = {
        window.MoveBar(),    window.MoveLabel(),     window.GameBar(),
        window.GameLabel(),  window.GameText(),      window.ScoreLabel(),
        window.HeaderText(), window.ReverseButton(), window.NextGameButton()};
    for (const TControl* control : controls) {
        const TRect r = control->GetRect();
        EXPECT_GT(r.Width(), 0) << control->GetId();
        EXPECT_GT(r.Height(), 0) << control->GetId();
        EXPECT_GE(r.left, inside.left) << control->GetId();
        EXPECT_GE(r.top, inside.top) << control->GetId();
        EXPECT_LE(r.right, inside.right) << control->GetId();
        EXPECT_LE(r.bottom, inside.bottom) << control->GetId();
    }
    const int boardRight = window.Layout().boardCorner_x + window.Layout().boardSide;
    const int boardBottom = window.Layout().boardCorner_y + window.Layout().boardSide;
    const TRect score = window.ScoreLabel()->GetRect();
    const TRect tags = window.HeaderText()->GetRect();
    EXPECT_LT(boardBottom, score.top) << "the board ends above the score's caption";
    // The rank digits stand 10 pixels right of the board, about 10 wide.
    EXPECT_LT(boardRight + 20, window.GameBar()->GetRect().left);
    EXPECT_LE(tags.bottom, score.top) << "the tags end above the score's caption";
    EXPECT_LE(score.bottom, window.GameText()->GetRect().top);
    EXPECT_LE(window.NextGameButton()->GetRect().bottom, tags.top);
    EXPECT_LE(window.GameBar()->GetRect().bottom, tags.top);
    EXPECT_LE(window.ReverseButton()->GetRect().bottom, window.NextGameButton()->GetRect().top);
}

// Each label holds the longest texts it shows on one line of its font, in a row of its own
// above the bars and the buttons.
void ExpectLabelsOnOneLine(const TKovWindow& window, const std::string& what) {
    SCOPED_TRACE(what);
    const struct {
        const TControl* label;
        std::vector<const char*> texts;
    } labels[] = {
        {window.GameLabel(), {"Game 73104 of 83179", "Game 73,104 of 83,179"}},
        {window.MoveLabel(), {"46. Qxh8=Q+ illegal", "188...Qxh8=Q+ illegal", "Variant not shown"}},
    };
    const TControl* others[] = {window.MoveBar(),       window.GameBar(),
                                window.ReverseButton(), window.NextGameButton(),
                                window.HeaderText(),    window.GameText()};
    for (const auto& [label, texts] : labels) {
        const TRect r = label->GetRect();
        const QFontMetrics font(label->GetWidget()->font());
        EXPECT_GE(r.Height(), font.height()) << label->GetId();
        for (const char* text : texts)
            EXPECT_LE(font.horizontalAdvance(QString::fromUtf8(text)), r.Width()) << text;
        for (const TControl* other : others) {
            EXPECT_TRUE(r.Intersection(other->GetRect()).IsEmpty())
                << label->GetId() << " covers " << other->GetId();
        }
    }
    EXPECT_LT(window.GameLabel()->GetRect().right, window.MoveLabel()->GetRect().left);
}


// The wide layout of a client area: the board at least 85 % of its height (unless told less); the strip, then
// the labels, bars, buttons, tags and score right of it, inside the client area, none over
// another; the score to the bottom; no empty band across or down wider than 5 % of it.
void ExpectWideLayout(const BoardLayout& layout, TSize client, const std::string& what,
                      int boardPercent = 85) {
    SCOPED_TRACE(what + ": " + std::to_string(client.cx) + " x " + std::to_string(client.cy));
    ASSERT_TRUE(layout.wide);
    EXPECT_GE(layout.boardSide, client.cy * boardPercent / 100);
    EXPECT_EQ(layout.boardSide, 8 * layout.squareSide);
    const TRect board = layout.Board();
    const ControlPlaces& c = layout.controls;
    const TRect inside{0, 0, client.cx, client.cy};
    // The classic theme's rank digits, 10 pixels right of the board, stay clear.
    EXPECT_GE(c.boardStrip.left, board.right + 22);
    EXPECT_EQ(c.boardStrip.top, board.top);
    EXPECT_EQ(c.boardStrip.bottom, board.bottom);
    EXPECT_GE(c.evaluationBar.Width(), 12);
    EXPECT_EQ(c.evaluationBar.Intersection(c.boardStrip), c.evaluationBar);
    const std::pair<const char*, TRect> controls[] = {
        {"game label", c.gameLabel},   {"move label", c.moveLabel},   {"game bar", c.gameBar},
        {"move bar", c.moveBar},       {"reverse", c.reverseButton},  {"next game", c.nextGameButton},
        {"tags", c.headerText},        {"caption", c.scoreLabel},     {"clocks", c.clockLabel},
        {"score", c.gameText}};
    for (const auto& [name, r] : controls) {
        EXPECT_FALSE(r.IsEmpty()) << name;
        EXPECT_EQ(r.Intersection(inside), r) << name << " inside";
        EXPECT_GT(r.left, c.boardStrip.right) << name << " right of the strip";
        for (const auto& [other, o] : controls) {
            if (other != name) {
                EXPECT_TRUE(r.Intersection(o).IsEmpty()) << name << " over " << other;
            }
        }
    }
    EXPECT_GE(c.gameText.Height(), client.cy / 4) << "the score takes the rest of the column";
    EXPECT_GE(c.gameText.bottom, client.cy - client.cy / 20);
    // The tags beside the bars, or below them as wide as the score.
    EXPECT_TRUE(c.headerText.Width() >= 300 || c.headerText.Width() == c.gameText.Width());
    EXPECT_GE(c.headerText.Height(), 96);
    // Bands across and down that nothing covers.
    std::vector<TRect> parts = {board, c.boardStrip};
    for (const auto& control : controls) parts.push_back(control.second);
    auto widestGap = [&parts](int length, auto from, auto to) {
        std::vector<std::pair<int, int>> spans;
        for (const TRect& r : parts) spans.push_back({from(r), to(r)});
        std::sort(spans.begin(), spans.end());
        int reached = 0, widest = 0;
        for (const auto& [begin, end] : spans) {
            widest = std::max(widest, begin - reached);
            reached = std::max(reached, end);
        }
        return std::max(widest, length - reached);
    };
    EXPECT_LE(widestGap(client.cx, [](const TRect& r) { return r.left; },
                        [](const TRect& r) { return r.right; }),
              client.cx / 20)
        << "down";
    EXPECT_LE(widestGap(client.cy, [](const TRect& r) { return r.top; },
                        [](const TRect& r) { return r.bottom; }),
              client.cy / 20)
        << "across";
}

// Unlike the table test above, this one starts the viewer through the fixture, so the labels have
// their widgets and fonts.
class ScreenLayout : public ViewerTest, public ::testing::WithParamInterface<TSize> {};

TEST_P(ScreenLayout, ShowsEverythingWithoutOverlap) {
    const TSize screen = GetParam();
    TKovWindow& window = Start(screen);
    ExpectClearLayout(window, std::to_string(screen.cx) + " x " + std::to_string(screen.cy));
}

TEST_P(ScreenLayout, GivesEachLabelOneLineForItsLongestText) {
    const TSize screen = GetParam();
    TKovWindow& window = Start(screen);
    ExpectLabelsOnOneLine(window, std::to_string(screen.cx) + " x " + std::to_string(screen.cy));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(TSize{640, 480}, TSize{800, 600}, TSize{1024, 768},
                                           TSize{1280, 800}, TSize{1366, 768}, TSize{1280, 1024},
                                           TSize{1920, 1080}, TSize{2560, 1440}, TSize{3840, 2160},
                                           TSize{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(info.param.cx) + "x" +
                                    std::to_string(info.param.cy);
                         });

TEST(WideScreen, IsLaidOutAsTheFourThirdsScreenOfItsHeight) {
    for (const auto& [wide, fourThirds] : {std::pair{TSize{1366, 768}, TSize{1024, 768}},
                                           std::pair{TSize{2560, 1440}, TSize{1920, 1440}}}) {
        TKovWindow narrow(nullptr, ProgramTitle, fourThirds);
        const TRect tags = narrow.HeaderText()->GetRect();
        const TRect bar = narrow.MoveBar()->GetRect();
        const int square = narrow.Layout().squareSide;
        TKovWindow window(nullptr, ProgramTitle, wide);
        EXPECT_EQ(window.Layout().squareSide, square);
        EXPECT_EQ(window.HeaderText()->GetRect(), tags);
        EXPECT_EQ(window.MoveBar()->GetRect(), bar);
        EXPECT_EQ(window.Attr.W, narrow.Attr.W);
        EXPECT_EQ(window.Attr.H, narrow.Attr.H);
    }
}

// Client areas of windows maximised on wide screens, of a wide window and of one beside a dock.
TEST(WideLayout, TheBoardTakesTheHeightAndTheControlsTheColumnRightOfIt) {
    for (const TSize client : {TSize{1366, 720}, TSize{1920, 1030}, TSize{2560, 1390},
                               TSize{1300, 475}, TSize{1100, 760}}) {
        ExpectWideLayout(WideLayoutFor(client), client, "client");
    }
    // At 1366 x 768 maximised: 85 squares of 85 pixels high.
    EXPECT_EQ(WideLayoutFor({1366, 720}).boardSide, 680);
    EXPECT_EQ(WideLayoutFor({2560, 1390}).boardSide, 1344);
    // Right of the bars and buttons where there is room, as at 1920 x 1080; below them at
    // 1366 x 768.
    const ControlPlaces wide = WideLayoutFor({1920, 1030}).controls;
    EXPECT_GT(wide.headerText.left, wide.reverseButton.right);
    EXPECT_EQ(wide.headerText.top, wide.moveBar.top);
    const ControlPlaces narrow = WideLayoutFor({1366, 720}).controls;
    EXPECT_GT(narrow.headerText.top, narrow.moveBar.bottom);
    EXPECT_EQ(narrow.headerText.left, narrow.gameBar.left);
}

TEST(WideLayout, AColumnTooNarrowMakesTheBoardSmaller) {
    const BoardLayout layout = WideLayoutFor({1000, 740});
    EXPECT_LT(layout.boardSide, 740 - 40);
    EXPECT_GE(layout.controls.gameText.Width(), 360);
    EXPECT_GE(layout.boardSide, 8 * 48) << "still larger than the 4:3 design's";
}

// A game's clocks and evaluation, "White 4:46 · Black 4:25 · +0.31", keep one line beside the
// caption: the caption takes only what its words need.
TEST(WideLayout, TheCaptionLeavesTheClocksTheRestOfItsLine) {
    LabelRoom labels;
    labels.height = 22;
    labels.scoreCaptionWidth = 96;
    for (const TSize client : {TSize{1366, 720}, TSize{1920, 1030}}) {
        const ControlPlaces c = WideLayoutFor(client, labels).controls;
        EXPECT_EQ(c.scoreLabel.Width(), 96) << client.cx;
        EXPECT_EQ(c.clockLabel.right, c.gameText.right) << client.cx;
        EXPECT_GE(c.clockLabel.Width(), c.gameText.Width() - 96 - 10) << client.cx;
    }
}

TEST(WideLayout, IsForWindowsWiderThanFourThirds) {
    EXPECT_FALSE(IsWideWindow({1024, 768}));
    EXPECT_FALSE(IsWideWindow({970, 760})) << "the window of the design";
    EXPECT_FALSE(IsWideWindow({1364, 1068}));
    EXPECT_TRUE(IsWideWindow({1025, 768}));
    EXPECT_TRUE(IsWideWindow({1366, 745}));
}

class Maximised : public ViewerTest, public ::testing::WithParamInterface<TSize> {};

// As a window manager maximises it: the frame takes the screen, the client area what the menu
// bar leaves.
TEST_P(Maximised, TheBoardFillsTheHeightAndTheColumnTheRest) {
    const TSize screen = GetParam();
    // With a file, so that no start-up dialog comes however slowly the test runs.
    TKovWindow& window = StartWith(std::string(TOLVAR_SAMPLES) + "/classics.pgn", screen);
    window.GetFrameWidget()->setGeometry(0, 0, screen.cx, screen.cy);
    QApplication::processEvents();
    window.UpdateWindow();
    const TSize client = window.GetClientSize();
    ASSERT_LT(client.cy, screen.cy);
    ExpectWideLayout(window.Layout(), client, "maximised");
    EXPECT_EQ(window.HeaderText()->GetRect(), window.Layout().controls.headerText);
    EXPECT_EQ(window.MoveBar()->GetRect(), window.Layout().controls.moveBar);
    ExpectLabelsOnOneLine(window, "maximised");

    // A dock beside the client area takes its room; the layout follows.
    auto* frame = qobject_cast<QMainWindow*>(window.GetFrameWidget());
    ASSERT_TRUE(frame);
    auto* dock = new QDockWidget(QStringLiteral("Pane"), frame);
    dock->setWidget(new QWidget(dock));
    dock->setMinimumWidth(300);
    frame->addDockWidget(Qt::RightDockWidgetArea, dock);
    QApplication::processEvents();
    window.UpdateWindow();
    const TSize narrower = window.GetClientSize();
    ASSERT_LT(narrower.cx, client.cx);
    // The column keeps its least width; the board gives way.
    ExpectWideLayout(window.Layout(), narrower, "beside a dock", 60);
    EXPECT_EQ(window.GameText()->GetRect(), window.Layout().controls.gameText);
}

INSTANTIATE_TEST_SUITE_P(Screens, Maximised,
                         ::testing::Values(TSize{1366, 768}, TSize{1920, 1080}, TSize{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.cx) + "x" +
                                    std::to_string(info.param.cy);
                         });

class WindowPlacement : public ViewerTest {};

TEST_F(WindowPlacement, TheShownWindowStandsAtOneOneWithItsScaledSize) {
    TKovWindow& window = Start({640, 480});
    const QWidget* frame = window.GetFrameWidget();
    EXPECT_EQ(frame->pos(), QPoint(1, 1));
    EXPECT_EQ(frame->size(), QSize(606, 475));
    EXPECT_EQ(window.GetCaption(), ProgramTitle);
    EXPECT_EQ(window.GetClassName(), "TKovWindow");
    // What the desktop's window list shows.
    EXPECT_EQ(QCoreApplication::applicationName(), "Tolvar");
}

class Resizing : public ViewerTest {
  protected:
    // The resize event has to be handled before the layout, the controls or the pixels are looked
    // at, so the tests change the size through this helper and not by Resize alone.
    void ResizeTo(TKovWindow& window, TSize size) {
        window.Resize(size);
        QApplication::processEvents();
        window.UpdateWindow();
    }
};

TEST_F(Resizing, TheLayoutFollowsTheWindowUpAndDownAndBack) {
    TKovWindow& window = Start();
    const TRect tags = window.HeaderText()->GetRect();
    const TRect text = window.GameText()->GetRect();

    ResizeTo(window, {1364, 1068}); // the window of a 1440 x 1080 screen
    EXPECT_EQ(window.GetWindowSize(), (TSize{1364, 1068}));
    EXPECT_EQ(window.Screen(), (TSize{1440, 1080}));
    EXPECT_EQ(window.Layout().squareSide, 67);
    EXPECT_EQ(window.Layout().stretchedBitmapSide, 45);
    ExpectClearLayout(window, "larger");

    ResizeTo(window, {700, 560});
    EXPECT_LT(window.Layout().squareSide, 48);
    ExpectClearLayout(window, "smaller");

    ResizeTo(window, {1800, 700}); // wide: the board as high as the client area
    EXPECT_TRUE(window.Layout().wide);
    ExpectWideLayout(window.Layout(), window.GetClientSize(), "wide");
    EXPECT_EQ(window.GameText()->GetRect(), window.Layout().controls.gameText);

    ResizeTo(window, {970, 760});
    EXPECT_EQ(window.Screen(), (TSize{1024, 768}));
    EXPECT_EQ(window.Layout().squareSide, 48);
    EXPECT_EQ(window.HeaderText()->GetRect(), tags);
    EXPECT_EQ(window.GameText()->GetRect(), text);
}

TEST_F(Resizing, RepaintsTheWholeBoardAndLeavesNothingOfTheOldOne) {
    TKovWindow& window = Start();
    ResizeTo(window, {1364, 1068});
    ResizeTo(window, {700, 560});
    const TPixels& pixels = window.GetClientPixels();
    const int boardEnd = window.Layout().boardCorner_x + window.Layout().boardSide;
    const TColor ground = pixels.At(pixels.Width() - 1, pixels.Height() - 1);
    // Where the large board stood, right of the new one and its labels, the ground shows
    // (the controls stand over it).
    for (int x = boardEnd + 25; x < 20 + 8 * 67; ++x) {
        for (int y = 40; y < std::min(40 + 8 * 67, pixels.Height()); y += 3) {
            ASSERT_EQ(pixels.At(x, y), ground) << x << "," << y;
        }
    }
    // The new board's corners: a8 light at the top left, h1 light at the bottom right.
    EXPECT_EQ(pixels.At(window.Layout().boardCorner_x + 2, window.Layout().boardCorner_y + 2),
              LightSquareColour);
    EXPECT_EQ(
        pixels.At(boardEnd - 2, window.Layout().boardCorner_y + window.Layout().boardSide - 2),
        LightSquareColour);
    EXPECT_EQ(pixels.At(boardEnd, window.Layout().boardCorner_y + window.Layout().boardSide),
              ColorBlack);
}

// The smallest window is the one of a 640 x 480 screen, whatever less is asked for. The labels are
// checked here too, as this is where their texts have the least room.
TEST_F(Resizing, StopsAtTheWindowOfASmallScreen) {
    TKovWindow& window = Start();
    ResizeTo(window, {200, 150});
    EXPECT_EQ(window.GetWindowSize(), (TSize{606, 475}));
    ExpectClearLayout(window, "smallest");
    ExpectLabelsOnOneLine(window, "smallest");
}

TEST_F(Resizing, AWindowForcedSmallerKeepsTheSmallestLayout) {
    // As when no window manager holds the minimum size.
    TKovWindow& window = Start();
    window.SetMinimumSize({0, 0});
    ResizeTo(window, {300, 200});
    ASSERT_EQ(window.GetWindowSize(), (TSize{300, 200}));
    EXPECT_EQ(window.Screen(), (TSize{640, 480}));
    EXPECT_EQ(window.Layout().squareSide, 30);
    EXPECT_EQ(window.HeaderText()->GetRect(), TRect(282, 118, 500, 281));
}

} // namespace
