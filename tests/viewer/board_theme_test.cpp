// The board in the themes of today: figures drawn as vectors at any size, the squares' colours,
// the last move, a king in check, the side to move, the file's arrows and marked squares at
// their move, the theme chosen by menu or by name, the board as a picture, and the desktop's
// palette around it.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include "board_theme.h"
#include "board_view.h"
#include "command_ids.h"
#include "commandline.h"
#include "piece_figures.h"
#include "platform/qt_app.h"
#include "viewer_fixture.h"

namespace {

// Checks the board's themes from the lookup by name and the command line option, through the drawn
// piece figures, to the colours a started window really shows. The figure tests need no window:
// they run at several sizes and judge the images by the alpha and grey of their pixels. The window
// tests start the viewer in the Green theme, step through a game by the move bar and read colours
// at points worked out from the layout, so they depend on where SquareRect puts a square. Theme
// throws on an unknown name, so a misspelt one fails its test instead of giving a null reference.
const BoardTheme& Theme(const char* name) {
    const BoardTheme* theme = FindBoardTheme(name);
    if (!theme) throw std::runtime_error(std::string("no theme ") + name);
    return *theme;
}

// The lookup hands out pointers into the one table that BoardThemes gives, so two spellings of a
// name can be compared by address. An unknown or empty name gives nullptr and not the default,
// which leaves the choice of a fallback to the caller.
TEST(BoardThemes, AreFoundByNameInAnyCaseAndTheDefaultIsOfToday) {
    EXPECT_EQ(FindBoardTheme("classic"), &BoardThemes()[0]);
    EXPECT_TRUE(BoardThemes()[0].classic);
    EXPECT_EQ(FindBoardTheme("GREEN"), FindBoardTheme("Green"));
    EXPECT_EQ(FindBoardTheme("walnut"), nullptr);
    EXPECT_EQ(FindBoardTheme(""), nullptr);
    EXPECT_FALSE(DefaultBoardTheme().classic);
    EXPECT_EQ(BoardThemeNames(), "classic, brown, green, blue");
}

// One command line and what must become of it. Both lists leave out the program's name, which the
// test puts in front itself; an empty left means that only the program's name remains.
struct ThemeArguments {
    std::vector<std::string> arguments;
    const char* theme; // nullptr: none given
    bool error;
    std::vector<std::string> left;
};

// Covers both spellings, "--theme name" and "--theme=name", before and after the file. A bad name
// is still taken out together with its option, so that it is not mistaken for a file to open.
TEST(ThemeOption, IsTakenOutOfTheArguments) {
    const ThemeArguments cases[] = {
        {{"games.pgn"}, nullptr, false, {"games.pgn"}},
        {{"--theme", "green", "games.pgn"}, "Green", false, {"games.pgn"}},
        {{"games.pgn", "--theme=Classic"}, "Classic", false, {"games.pgn"}},
        {{"--theme", "BLUE"}, "Blue", false, {}},
        {{"--theme", "walnut", "games.pgn"}, nullptr, true, {"games.pgn"}},
        {{"games.pgn", "--theme"}, nullptr, true, {"games.pgn"}},
        {{"--theme="}, nullptr, true, {}},
    };
    for (const ThemeArguments& c : cases) {
        std::vector<std::string> held = {"tolvar"};
        held.insert(held.end(), c.arguments.begin(), c.arguments.end());
        // Built as main receives it: pointers to writable strings, then a null that argc does not
        // count. The strings stay in held, which must not grow once the pointers are taken, or
        // they would dangle.
        std::vector<char*> argv;
        for (std::string& a : held) argv.push_back(a.data());
        argv.push_back(nullptr);
        int argc = int(argv.size()) - 1;
        // The call lowers argc and closes up argv in place. For "--theme green games.pgn" argc
        // goes from 4 to 2, argv[1] becomes the file and argv[2] the closing null.
        const ThemeOption option = TakeThemeOption(argc, argv.data());
        const std::string what = held.size() > 1 ? held[1] : "";
        EXPECT_EQ(option.theme, c.theme ? FindBoardTheme(c.theme) : nullptr) << what;
        EXPECT_EQ(!option.error.empty(), c.error) << what;
        if (c.error) {
            // The message must list the names that can be chosen, in the same words as
            // BoardThemeNames.
            EXPECT_NE(option.error.find("classic, brown, green, blue"), std::string::npos);
        }
        std::vector<std::string> left;
        for (int i = 1; i < argc; ++i) left.push_back(argv[size_t(i)]);
        EXPECT_EQ(left, c.left) << what;
        EXPECT_EQ(argv[size_t(argc)], nullptr);
    }
}

// The parameter is the side of the square image in pixels.
class PieceFigure : public ::testing::TestWithParam<int> {};

TEST_P(PieceFigure, IsDrawnAtItsSizeWithSmoothEdges) {
    const int side = GetParam();
    EnsureQtApplication();
    PieceFigures figures;
    // The expected shapes are those of this font's figures, so without it the test stops here
    // rather than failing pixel by pixel.
    ASSERT_TRUE(figures.FromFont()) << "fonts-dejavu-core's DejaVu Sans";
    for (int16_t piece = 1; piece <= 6; ++piece) {
        for (const bool white : {true, false}) {
            SCOPED_TRACE(std::to_string(piece) + (white ? " white" : " black"));
            const QImage& image = figures.Image(piece, white, side);
            ASSERT_EQ(image.size(), QSize(side, side));
            // The figure's rows: from its top to the common baseline.
            int top = side, bottom = -1;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    if (qAlpha(image.pixel(x, y)) > 0) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            // The lowest inked row must fall in a narrow band near the foot, so that all pieces
            // stand on one line. In whole numbers, a side of 24 allows rows 21 to 22, and a side
            // of 180 rows 158 to 171.
            EXPECT_GE(bottom, side * 88 / 100);
            EXPECT_LE(bottom, side * 95 / 100);
            if (piece == 6) {
                EXPECT_LE(top, side / 10) << "the king is the tallest";
            }
            // Smooth: the edges partly cover their pixels; crisp: a thin seam of them, even
            // round the queen's thin spikes at 24 pixels.
            int partly = 0, solid = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    // Alpha from 250 up counts as fully covered and 5 or less as empty, so tiny
                    // rounding differences at either end do not pass for a smooth edge.
                    if (alpha >= 250) {
                        ++solid;
                    } else if (alpha > 5) {
                        ++partly;
                    }
                }
            }
            // The two bounds work against each other. A figure with hard edges has no partly
            // covered pixels and fails the first, which asks for 8 at a side of 24; a blurred one,
            // such as a small picture stretched, has too many for its solid area and fails the
            // second.
            EXPECT_GE(partly, side / 3);
            EXPECT_LT(partly, 2 * solid);
        }
        // A white figure is mostly white inside, a black one black.
        const auto shades = [&figures, side, piece](bool white) {
            std::pair<int, int> lightDark;
            const QImage& image = figures.Image(piece, white, side);
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // Edge pixels are left out: their colour is mixed with transparency and says
                    // little about the inside.
                    if (qAlpha(pixel) < 250) continue;
                    (qGray(pixel) > 200 ? lightDark.first : lightDark.second) += 1;
                }
            }
            return lightDark;
        };
        EXPECT_GT(shades(true).first, shades(false).first) << piece;
        EXPECT_GT(shades(false).second, shades(true).second) << piece;
    }
}

// The font's own white bishop wears a black mitre; ours is white inside its lines, as every
// other white piece, with the cross drawn in black.
TEST_P(PieceFigure, WhiteBishopsMitreIsWhiteInside) {
    const int side = GetParam();
    EnsureQtApplication();
    PieceFigures figures;
    ASSERT_TRUE(figures.FromFont());
    // Both references are in use at once, so the second call to Image must leave the first image
    // where it is.
    const QImage& white = figures.Image(3, true, side);
    const QImage& black = figures.Image(3, false, side);
    // Where the black bishop's mitre is black, the white one's is white but for its lines.
    int light = 0, dark = 0;
    // The band of rows that holds the mitre, given in hundredths to fit each size: rows 15 to 33
    // at a side of 60. The cross and the outlines lie in it too, which is why light need only
    // outnumber dark.
    for (int y = side * 25 / 100; y <= side * 55 / 100; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb under = black.pixel(x, y);
            if (qAlpha(under) < 250 || qGray(under) > 50) continue;
            const QRgb pixel = white.pixel(x, y);
            if (qAlpha(pixel) < 250) continue;
            light += qGray(pixel) > 200;
            dark += qGray(pixel) < 50; // the edges' greys are neither
        }
    }
    EXPECT_GT(light, dark);
}

// Each PieceFigure test runs once for each side.
INSTANTIATE_TEST_SUITE_P(Sides, PieceFigure, ::testing::Values(24, 60, 180));

// Turns a window pixel into a QColor, so that it can be compared with a theme's colour from Of and
// asked for its lightness.
QColor At(const TPixels& pixels, int x, int y) {
    const TColor c = pixels.At(x, y);
    return QColor(c.Red(), c.Green(), c.Blue());
}

QColor Of(TColor c) {
    return QColor(c.Red(), c.Green(), c.Blue());
}

class ModernBoard : public ViewerTest {
  protected:
    // Runs before the test's body, so the theme is already set when the body calls Start or
    // StartWithGames. The helpers below read Window() and are of use only after that call.
    void SetUp() override { boardTheme = &Theme("Green"); }

    // A point of the square where no piece, coordinate or mark of its centre reaches: a
    // little in from its top right corner.
    TPoint Corner(int square) {
        // The cursor tells which way round the board stands, so a square is found by its number
        // whether or not the board is reversed.
        const TRect r = BoardView::SquareRect(Window().Layout(), square, Window().Cursor().Reversed());
        return {r.right - 3, r.top + 3};
    }
    QColor CornerColour(int square) {
        const TPoint p = Corner(square);
        return At(Window().GetClientPixels(), p.x, p.y);
    }
    QColor CentreColour(int square) {
        const TRect r = BoardView::SquareRect(Window().Layout(), square, Window().Cursor().Reversed());
        return At(Window().GetClientPixels(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Sets the bar and then calls its handler, as a user's drag would, and repaints so that the
    // pixels read next show the new position. Half-moves count from 0 at the start: 4. Qxf7 is
    // number 7, since White's move n is 2n - 1.
    void Step(int halfMove) {
        Window().MoveBar()->SetPosition(halfMove);
        Window().HandleMoveBarMsg();
        Window().UpdateWindow();
    }
};

// Squares are numbered from a1 along each rank: eight times the rank, plus the file, both from 0.
// So e4 is 3 * 8 + 4 = 28 and h8 is 7 * 8 + 7 = 63.
constexpr int a1 = 0, e2 = 12, e3 = 20, e4 = 28, d4 = 27, e5 = 36, e7 = 52, h8 = 63, e8 = 60;

TEST_F(ModernBoard, ShowsTheThemesSquaresAndTintsTheLastMove) {
    StartWithGames(Game("W", "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0"));
    const BoardTheme& green = Theme("Green");
    EXPECT_EQ(CornerColour(a1), Of(green.dark));
    EXPECT_EQ(CornerColour(h8), Of(green.dark));
    EXPECT_EQ(CornerColour(e2), Of(green.light));
    EXPECT_EQ(CentreColour(e4), Of(green.light)) << "an empty square";

    // The tint's exact shade is left open; the square must only differ from its plain colour.
    Step(1);
    EXPECT_NE(CornerColour(e2), Of(green.light)) << "1. e4 from e2";
    EXPECT_NE(CornerColour(e4), Of(green.light)) << "to e4";
    EXPECT_EQ(CornerColour(e3), Of(green.dark)) << "passed over, not tinted";
    Step(2);
    EXPECT_EQ(CornerColour(e2), Of(green.light)) << "no longer the last move";
    EXPECT_NE(CornerColour(e7), Of(green.light));
    EXPECT_NE(CornerColour(e5), Of(green.dark));
}

TEST_F(ModernBoard, MarksAKingInCheckAndTheSideToMove) {
    StartWithGames(Game("W", "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0"));
    const TRect strip = Window().Layout().controls.boardStrip;
    ASSERT_FALSE(strip.IsEmpty());
    const int middle = (strip.left + strip.right) / 2;
    // Reads the strip half its width in from one end, where the mark of the side to move sits. The
    // strip's rectangle is taken once and serves for the whole test, after the board is turned as
    // well.
    const auto end = [&](bool bottom) {
        return At(Window().GetClientPixels(), middle,
                  bottom ? strip.bottom - strip.Width() / 2 : strip.top + strip.Width() / 2);
    };
    EXPECT_GT(end(true).lightness(), 200) << "White to move, at White's side";
    // The other end looks like the middle of the strip, so only one end carries a mark.
    EXPECT_EQ(end(false), At(Window().GetClientPixels(), middle, (strip.top + strip.bottom) / 2));
    Step(1);
    EXPECT_LT(end(false).lightness(), 60) << "Black to move";

    const TRect king = BoardView::SquareRect(Window().Layout(), e8, false);
    // How much red outweighs green beside the king, a sixteenth of the square in from its left
    // edge, where the figure does not reach. Taking a difference keeps the check free of the
    // theme's exact colours.
    const auto redness = [&] {
        const QColor c = At(Window().GetClientPixels(), king.left + king.Width() / 16,
                            king.top + king.Height() / 2);
        return c.red() - c.green();
    };
    // The measure without a check. Neither 1. e4 nor 4. Qxf7 starts or ends on e8, so the tint of
    // the last move cannot account for the rise.
    const int calm = redness();
    Step(7);
    EXPECT_GT(redness(), calm + 60) << "4. Qxf7# checks the king on e8";

    Window().HandleReverseMsg();
    Window().UpdateWindow();
    EXPECT_LT(end(true).lightness(), 60) << "Black at the bottom, to move";
}

// The side to move must come from the FEN: at half-move 0 an ordinary game has White to move, here
// it is Black.
TEST_F(ModernBoard, ASetUpGameWithBlackToMoveSaysSoAtItsStart) {
    StartWithGames("[Event \"Endgame\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n\n"
                   "1... Kd7 2. e4 *\n\n");
    const TRect strip = Window().Layout().controls.boardStrip;
    const QColor top = At(Window().GetClientPixels(), (strip.left + strip.right) / 2,
                          strip.top + strip.Width() / 2);
    EXPECT_LT(top.lightness(), 60) << "Black to move, at Black's end";
}

TEST_F(ModernBoard, DrawsTheFilesArrowsAndMarkedSquaresAtTheirMove) {
    StartWithGames(Game("W", "{[%csl Yd4]} 1. e4 {Centre. [%cal Ge2e4] [%csl Rd4]} "
                             "(1. d4 {[%cal Bd2d4]}) e5 {no marks} 2. Nf3 *"));
    using Source = BoardView::MarkSource;
    const BoardView& board = Window().Board();
    // A mark holds its colour's letter, the square it starts from and the one it ends on; a marked
    // square is one whose two ends are the same.
    EXPECT_EQ(board.Marks(Source::File), (std::vector<BoardMark>{{'Y', d4, d4}}))
        << "the leading comment's, at the start";
    Step(1);
    EXPECT_EQ(board.Marks(Source::File), (std::vector<BoardMark>{{'G', e2, e4}, {'R', d4, d4}}))
        << "not the variation's";
    // The empty square e3 lies halfway from e2 to e4, so its centre is under the arrow's shaft.
    const QColor arrow = CentreColour(e3);
    EXPECT_GT(arrow.green(), arrow.red() + 40) << "the green arrow over e3";
    // Two pixels in from the left edge at half height, where the ring comes closest to the
    // square's side.
    const QColor ring = [&] {
        const TRect r = BoardView::SquareRect(Window().Layout(), d4, false);
        return At(Window().GetClientPixels(), r.left + 2, (r.top + r.bottom) / 2);
    }();
    EXPECT_GT(ring.red(), ring.green() + 60) << "the red ring round d4";
    Step(2);
    // The marks belong to the move whose comment holds them, so a move with a plain comment clears
    // the list and e3 is bare again.
    EXPECT_TRUE(board.Marks(Source::File).empty());
    EXPECT_EQ(CentreColour(e3), Of(Theme("Green").dark));

    // Goes into the variation 1. d4, whose own arrow from d2 (square 11) replaces the main line's
    // marks.
    Window().ShowVariationPlace({1, 1});
    EXPECT_EQ(board.Marks(Source::File), (std::vector<BoardMark>{{'B', 11, d4}}));

    // Another source's marks stand beside the file's, as an engine's best move, and stay
    // when the file's change.
    Window().SetBoardMarks(Source::Engine, {{'B', 6, 21}}); // g1 to f3
    Window().UpdateWindow();
    const TRect from = BoardView::SquareRect(Window().Layout(), 6, false);
    const TRect to = BoardView::SquareRect(Window().Layout(), 21, false);
    // The midpoint of the two squares' centres. The g-file's left edge is also the f-file's right
    // edge, which gives x; the four edges divided by 4 give the mean height, in the middle of the
    // second rank. The point falls between the pawns on f2 and g2.
    const QColor blue = At(Window().GetClientPixels(), (from.left + to.right) / 2,
                           (from.top + from.bottom + to.top + to.bottom) / 4);
    EXPECT_GT(blue.blue(), blue.green() + 40) << "halfway along the arrow";
    Step(1);
    EXPECT_EQ(board.Marks(Source::Engine), (std::vector<BoardMark>{{'B', 6, 21}}));
    EXPECT_EQ(board.Marks(Source::File).size(), 2u);
}

// The move has both an arrow over e3 and a last move from e2, yet in this theme both squares keep
// their plain colours. The theme is changed on an open window, not at its start.
TEST_F(ModernBoard, TheClassicThemeShowsNoneOfTheMarks) {
    StartWithGames(Game("W", "1. e4 {[%cal Ge2e4]} e5 *"));
    Window().SetBoardTheme(Theme("Classic"));
    Step(1);
    EXPECT_EQ(CentreColour(e3), Of(DarkSquareColour));
    EXPECT_EQ(CornerColour(e2), Of(LightSquareColour));
}

// The image must have the size at which the piece is drawn on the board, or it would jump when
// picked up: the whole square in a modern theme, the stretched bitmap's side in the classic one.
// Piece 0, an empty square, gives a null image.
TEST_F(ModernBoard, APieceDraggedLooksAsOnTheBoard) {
    TKovWindow& window = Start();
    const BoardLayout& layout = window.Layout();
    const QImage figure = window.Board().PieceImage(2, true, layout);
    EXPECT_EQ(figure.size(), QSize(layout.squareSide, layout.squareSide));
    EXPECT_EQ(qAlpha(figure.pixel(0, 0)), 0) << "on a transparent ground";
    window.SetBoardTheme(Theme("Classic"));
    const QImage classic = window.Board().PieceImage(2, true, layout);
    EXPECT_EQ(classic.size(), QSize(layout.stretchedBitmapSide, layout.stretchedBitmapSide));
    EXPECT_TRUE(window.Board().PieceImage(0, true, layout).isNull());
}

// Alt and a letter opens the item only when no other item of its menu shares the letter.
TEST_F(ModernBoard, EachMenusItemsHaveLettersOfTheirOwn) {
    TKovWindow& window = Start();
    auto* frame = qobject_cast<QMainWindow*>(window.GetFrameWidget());
    ASSERT_TRUE(frame);
    for (QAction* top : frame->menuBar()->actions()) {
        if (!top->menu()) continue;
        QStringList letters;
        for (QAction* item : top->menu()->actions()) {
            const qsizetype at = item->text().indexOf('&');
            // Separators and items without a letter have nothing to clash.
            if (at < 0 || at + 1 >= item->text().size()) continue;
            // Case is dropped because Alt and a letter work alike for both cases.
            const QString letter = item->text().mid(at + 1, 1).toLower();
            EXPECT_FALSE(letters.contains(letter))
                << top->text().toStdString() << ": " << item->text().toStdString();
            letters << letter;
        }
    }
}

TEST_F(ModernBoard, TheViewMenuChoosesTheTheme) {
    TKovWindow& window = Start();
    auto* frame = qobject_cast<QMainWindow*>(window.GetFrameWidget());
    ASSERT_TRUE(frame);
    QMenu* themes = nullptr;
    for (QAction* top : frame->menuBar()->actions()) {
        if (top->text() != "&View" || !top->menu()) continue;
        for (QAction* item : top->menu()->actions()) {
            // The ampersand is removed from a copy of the text, so the item's letter may change
            // without breaking the search.
            if (item->menu() && item->text().remove('&') == "Board Theme") themes = item->menu();
        }
    }
    ASSERT_TRUE(themes) << "View → Board Theme";
    QStringList names;
    QAction* blue = nullptr;
    for (QAction* item : themes->actions()) {
        names << item->text();
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->isChecked(), item->text() == "Green");
        if (item->text() == "Blue") blue = item;
    }
    EXPECT_EQ(names, QStringList({"Classic", "Brown", "Green", "Blue"}));
    ASSERT_TRUE(blue);
    // Goes the way of a user's click, through the action, and so tests the menu's link to the
    // board as well.
    blue->trigger();
    EXPECT_STREQ(window.Board().Theme().name, "Blue");
    window.UpdateWindow();
    EXPECT_EQ(CornerColour(a1), Of(Theme("Blue").dark));
    window.SetBoardTheme(Theme("Brown"));
    // A theme set by code must move the check mark too, and leave just one item checked.
    for (QAction* item : themes->actions()) EXPECT_EQ(item->isChecked(), item->text() == "Brown");
}

TEST_F(ModernBoard, TheGroundFollowsTheDesktopsPaletteAndTheBoardKeepsItsTheme) {
    TKovWindow& window = Start();
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(32, 33, 36));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    // Lets waiting palette events reach the widgets before the repaint.
    QApplication::processEvents();
    window.UpdateWindow();
    const TPixels& pixels = window.GetClientPixels();
    const QColor ground = At(pixels, 4, pixels.Height() - 4);
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    // This comes before the checks; the ground's colour was already copied.
    QApplication::setPalette(before);
    EXPECT_EQ(ground, QColor(32, 33, 36));
    EXPECT_EQ(CornerColour(a1), Of(Theme("Green").dark));
}

TEST_F(ModernBoard, TheBoardImageIsSavedAtTheChosenSizeAsPngOrSvg) {
    StartWithGames(Game("W", "1. e4 e5 *"));
    TKovWindow& window = Window();
    const std::string png = (folder.Path() / "board.png").string();
    // A true result from SaveBoardImage means failure. The format follows the name's ending, and
    // 300 is kept exactly though it does not divide by eight.
    ASSERT_FALSE(window.SaveBoardImage(png, 300));
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(300, 300));
    const BoardTheme& green = Theme("Green");
    // In a modern theme the squares reach the image's edges, so its corner pixels are the corner
    // squares.
    EXPECT_EQ(QColor(image.pixel(0, 0)), Of(green.light)) << "a8";
    EXPECT_EQ(QColor(image.pixel(299, 0)), Of(green.dark)) << "h8";
    EXPECT_EQ(QColor(image.pixel(0, 299)), Of(green.dark)) << "a1";

    window.HandleReverseMsg();
    ASSERT_FALSE(window.SaveBoardImage(png, 120));
    image = QImage(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(120, 120));
    EXPECT_EQ(QColor(image.pixel(119, 0)), Of(green.dark)) << "a1 at the top right";

    const std::string svg = (folder.Path() / "board.svg").string();
    ASSERT_FALSE(window.SaveBoardImage(svg, 400));
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(StartsWith(text.str(), "<?xml")) << text.str().substr(0, 40);
    EXPECT_NE(text.str().find("viewBox=\"0 0 400 400\""), std::string::npos);
    EXPECT_NE(text.str().find("<path"), std::string::npos) << "the pieces as vectors";

    // Through the menu: the size asked, then the file, .png added to a name without one.
    window.SetBoardTheme(Theme("Classic"));
    // The answers are queued in the order in which the command will ask, and before it runs.
    modal.Push(TModalAnswer::TypeAndOk("200"));
    modal.Push(TModalAnswer::ChooseFile((folder.Path() / "classic").string()));
    ASSERT_TRUE(window.ActivateMenuItem(SaveBoardImageCommand));
    image = QImage(QString::fromStdString((folder.Path() / "classic.png").string()));
    ASSERT_EQ(image.size(), QSize(200, 200));
    // The board as on screen: its letters above it, its digits to its right, 22-pixel squares.
    EXPECT_EQ(QColor(image.pixel(2, 26)), Of(LightSquareColour)) << "h1 at the top left";
    // Eight squares of 22 pixels make 176, which leaves 24 of the 200 for the coordinates. Column
    // 173 is therefore in the eighth square and row 26 in the first row below the letters. The
    // board is still reversed from above.
    EXPECT_EQ(QColor(image.pixel(173, 26)), Of(DarkSquareColour)) << "a1 at the top right";
    const auto inked = [&image](int left, int top, int right, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) dark += qGray(image.pixel(x, y)) < 100;
        }
        return dark;
    };
    // At least four dark pixels on average for each of the eight characters, so a blank margin
    // fails whatever the font.
    EXPECT_GT(inked(0, 0, 176, 22), 8 * 4) << "the file letters";
    EXPECT_GT(inked(178, 24, 200, 200), 8 * 4) << "the rank digits";
}

TEST_F(ModernBoard, CopyBoardImagePutsTheBoardAsShownOnTheClipboard) {
    TKovWindow& window = Start();
    ASSERT_TRUE(window.ActivateMenuItem(CopyBoardImageCommand));
    const QImage copied = QApplication::clipboard()->image();
    const int side = window.Layout().boardSide;
    ASSERT_EQ(copied.size(), QSize(side, side));
    // A point near the lower left corner of a1, clear of the rook. The image is the board alone,
    // without the window round it.
    EXPECT_EQ(QColor(copied.pixel(2, side - 3)), Of(Theme("Green").dark));
}

} // namespace
