// Walking through half-moves and games with the bars, the keys and the two buttons.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTest>

#include "fen_writer.h"
#include "pape.h"
#include "platform/scrollbar_widget.h"
#include "platform/system.h"
#include "viewer_fixture.h"
#include "zubmain.h"

namespace {

// Squares are numbered rank by rank from a1 = 0, so the index is 8 * (rank - 1) + file with a = 0:
// e2 is 8 + 4 = 12 and e7 is 48 + 4 = 52. The bare indices further down follow the same rule: 21
// is f3 and 61 is f8.
constexpr int e2 = 12, e4 = 28, e7 = 52;

// A key without a character and with no modifier held. The fourth field is Control, as the Ctrl+S
// and Ctrl+O presses below set it.
TKeyPress Key(TVirtualKey key) {
    return {key, 0, false, false, false};
}
// A character key. The third flag goes with capitals only, so 'T' arrives as a shifted press and
// 't' as a plain one.
TKeyPress Typed(char c) {
    return {TVirtualKey::None, c, c >= 'A' && c <= 'Z', false, false};
}

// The centre of every square shows a piece exactly where the rules core has one.
void ExpectBoardShowsThePosition(const TKovWindow& window) {
    const TPixels& pixels = window.GetClientPixels();
    // Only occupancy is compared, by one pixel per square: a wrong piece on an occupied square
    // would pass, while a piece left behind or not drawn fails.
    for (int square = 0; square < 64; ++square) {
        // The square's place on screen depends on which way the board is turned, but its colour
        // and its index in the position do not.
        const TRect r = SquareRect(square, window.Cursor().Reversed());
        // Rank plus file is even on the dark squares: a1 gives 0 + 0 and is dark, e4 gives 3 + 4 =
        // 7 and is light.
        const bool dark = (square / 8 + square % 8) % 2 == 0;
        const TColor empty = dark ? TColor{128, 128, 128} : TColor{192, 192, 192};
        // A square is 48 pixels wide, so an offset of 24 is its centre. The test relies on piece
        // pictures covering that pixel with something other than the plain square colour.
        EXPECT_EQ(pixels.At(r.left + 24, r.top + 24) != empty,
                  window.Cursor().Replay().GetPosition().board[square] != 0)
            << "square " << square;
    }
}

// Both helpers act on the fixture's current window, so a test starts one with Start or
// StartWithGames before using them.
class Navigation : public ViewerTest {
  protected:
    // Moves the move bar's thumb there as the user drags it.
    void DragMoveBar(int position) {
        // This sends the scroll action straight to the bar, without mouse events. The position
        // becomes the kept half-move, which the tests on changing games build on.
        SimulateScroll(*Window().MoveBar(), TScrollAction::Thumb, position);
    }
    void Press(const TKeyPress& key) { SimulateKeyPress(Window(), key); }
};

TEST_F(Navigation, AnOpenedFileShowsGameOneAtItsStart) {
    const std::string games =
        Game("First", "1. e4 e5 2. Nf3 Nc6 1-0") + Game("Second", "1. d4 1-0");
    TKovWindow& window = StartWithGames(games);
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1 of 2");
    EXPECT_EQ(ScoreText(window), "1. e4 e5 2. Nf3 Nc6 1-0");
    EXPECT_NE(window.HeaderText()->GetText().find("White \"First\""), std::string::npos);
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 0);
    EXPECT_EQ(window.GameBar()->GetRangeMin(), 1);
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 2);
    // Four half-moves give the range 0 to 4, because position 0 is the start before any move. The
    // game bar has no such extra place and counts from 1.
    EXPECT_EQ(window.MoveBar()->GetRangeMax(), 4);
}

TEST_F(Navigation, TheMoveBarShowsEachHalfMoveWithItsNumber) {
    // The number in a label is (half-move + 1) / 2 rounded down, with one dot for White and three
    // for Black: half-move 3 gives "2. Nf3" and 4 gives "2...Nc6".
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 2. Nf3 Nc6 1-0"));
    const struct {
        int index;
        const char* label;
    } steps[] = {{4, "2...Nc6"}, {1, "1. e4"}, {3, "2. Nf3"}, {2, "1...e5"}, {0, "   Start"}};
    // The order 4, 1, 3, 2, 0 jumps both ways, so going back must rebuild an earlier position and
    // not just play on from the current one.
    for (const auto& step : steps) {
        DragMoveBar(step.index);
        EXPECT_EQ(window.MoveLabel()->GetText(), step.label);
        EXPECT_EQ(window.Cursor().KeptHalfMove(), step.index);
    }
    DragMoveBar(3);
    // In the board array 1 is a pawn, 2 a knight and 5 a queen, with 0 for an empty square. In the
    // color array 1 is White and 0 means nobody stands there.
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[21], 2) << "the knight on f3";
    EXPECT_EQ(window.Cursor().Replay().GetPosition().color[21], 1);
}

TEST_F(Navigation, DraggingTheMoveBarWalksTheBoardThroughTheGame) {
    const std::string movetext = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0";
    TKovWindow& window = StartWithGames(Game("W", movetext) + Game("X", "1. d4 1-0"));
    // The positions of the game, half-move by half-move, as the replay makes them.
    std::vector<std::string> fens;
    // A second engine, separate from the window's own, supplies the expected positions, so the
    // window is not compared with itself.
    ParseAndPlayEngine replay;
    replay.Reset(window.Store().GetpGame(1), window.Store().GetGameStart(1));
    // Ten half-moves make eleven positions, and fens[n] is the board after n half-moves, with
    // fens[0] the start.
    for (int halfMove = 0; halfMove <= 10; ++halfMove) {
        replay.SetPositionToMove(halfMove);
        // The last two arguments are the same here and in the comparison below, so a difference in
        // the text comes from the position alone.
        fens.push_back(WriteFen(replay.GetPosition(), 0, 1));
    }
    auto* bar = static_cast<TScrollBarWidget*>(window.MoveBar()->GetWidget());
    const QPoint thumb = ScrollBarPartRect(*bar, QStyle::SC_ScrollBarSlider).center();
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    // The press has to land on the slider itself; elsewhere on the bar it would page or jump and
    // no drag would begin.
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    std::vector<int> shown;
    QPoint at = thumb;
    // The thumb moves one pixel at a time until the bar reaches half-move 10. The limit of 400
    // ends the loop if the bar never gets there.
    for (int step = 1; step <= 400 && bar->value() < 10; ++step) {
        // The offset is measured from the point of the press, not from the last point, and runs
        // along the bar's own direction.
        at = thumb + (horizontal ? QPoint(step, 0) : QPoint(0, step));
        QTest::mouseMove(bar, at);
        const int halfMove = bar->value();
        // Several pixels can map to one half-move, so a value is noted only when it differs from
        // the last one noted.
        if (shown.empty() || shown.back() != halfMove) shown.push_back(halfMove);
        // During the drag HalfMove follows the thumb at once. KeptHalfMove is checked only after
        // the release, when the choice is final.
        ASSERT_EQ(window.Cursor().HalfMove(), halfMove) << "before the drop";
        EXPECT_EQ(WriteFen(window.Cursor().ShownPosition(), 0, 1), fens[size_t(halfMove)]);
    }
    EXPECT_EQ(window.MoveLabel()->GetText(), "5...Be7");
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    // Eleven values are possible, but one pixel may skip a value on a short bar, so eight are
    // enough to show that the board did not jump to the end.
    EXPECT_GE(shown.size(), 8u) << "the board passed through the game";
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 10);
}

TEST_F(Navigation, DraggingTheGameBarNamesTheGameItWouldGoTo) {
    std::string games;
    // Names count from 0 and games from 1, so game 1 is "P0".
    for (int game = 0; game < 30; ++game) games += Game("P" + std::to_string(game), "1. e4 1-0");
    TKovWindow& window = StartWithGames(games);
    auto* bar = static_cast<TScrollBarWidget*>(window.GameBar()->GetWidget());
    const QPoint thumb = ScrollBarPartRect(*bar, QStyle::SC_ScrollBarSlider).center();
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QPoint at = thumb;
    // Thirty games share the bar, so one pixel may advance it by more than one game. The loop
    // stops at 12 or beyond, and the checks use the value actually reached.
    for (int step = 1; step <= 400 && bar->value() < 12; ++step) {
        at = thumb + (horizontal ? QPoint(step, 0) : QPoint(0, step));
        QTest::mouseMove(bar, at);
    }
    const int passing = bar->value();
    // If the thumb had stayed on game 1, the checks that follow could not tell a passing label
    // from an unchanged one.
    ASSERT_GT(passing, 1);
    EXPECT_EQ(window.GameLabel()->GetText(), "Game " + std::to_string(passing) + " of 30");
    // While the thumb is held only the label follows it; the cursor and the header still belong to
    // game 1. The release opens the game named last.
    EXPECT_EQ(window.Cursor().Game(), 1) << "no game read before the drop";
    EXPECT_NE(window.HeaderText()->GetText().find("White \"P0\""), std::string::npos);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    EXPECT_EQ(window.Cursor().Game(), passing);
    EXPECT_EQ(window.GameLabel()->GetText(), "Game " + std::to_string(passing) + " of 30");
}

TEST_F(Navigation, OneE4RepaintsExactlyE2AndE4) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "normal");
        TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 1-0"));
        if (reversed) {
            window.HandleReverseMsg();
            // Turning the board invalidates a large area. Painting now empties that region, so
            // whatever is invalid later comes from the step alone.
            window.UpdateWindow();
        }
        ASSERT_TRUE(window.GetInvalidRegion().IsEmpty());
        Press(Key(TVirtualKey::Down));
        EXPECT_EQ(window.MoveLabel()->GetText(), "1. e4");
        // Comparing the whole list means that a third rectangle, or one merged rectangle around
        // both squares, would fail. Two small ones keep the rest of the board from being redrawn.
        EXPECT_EQ(window.GetInvalidRegion().Rects(),
                  (std::vector<TRect>{SquareRect(e2, reversed), SquareRect(e4, reversed)}));
        window.UpdateWindow();
    }
}

TEST_F(Navigation, StepsTakenBeforeTheWindowPaintsLeaveNoSquareBehind) {
    TKovWindow& window =
        StartWithGames(Game("W", "1. e4 e5 2. Nf3 Nc6 1-0") + Game("X", "1. d4 1-0"));
    ExpectBoardShowsThePosition(window);
    // As keys held down arrive: several steps, then one paint.
    for (const auto& [commands, label] : {std::pair{std::vector{105, 105}, "1...e5"},
                                          std::pair{std::vector{105, 107, 106}, "2. Nf3"}}) {
        // Nothing is painted between these commands, so the areas to redraw must add up; if a
        // later step replaced an earlier one's area, an old piece would stay on screen. The second
        // list goes on from half-move 2, where the first ended.
        for (int command : commands) window.DispatchCommand(command);
        window.UpdateWindow();
        EXPECT_EQ(window.MoveLabel()->GetText(), label);
        ExpectBoardShowsThePosition(window);
    }
}

TEST_F(Navigation, TheChosenHalfMoveCarriesOverToOtherGames) {
    // The classic keys: Left and Right change the game.
    UseClassicKeys();
    const std::string games = Game("Forty", KnightShuffle(40)) + Game("Twenty", KnightShuffle(20)) +
                              Game("Fifty", KnightShuffle(50));
    TKovWindow& window = StartWithGames(games);
    // Half-move 30 exists in the first and third games but not in the second, which ends at 20.
    DragMoveBar(30);
    Press(Key(TVirtualKey::Right));
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 2 of 3");
    // The bar stops at the shorter game's end while the kept half-move stays 30. If the limited
    // value were stored instead, the third game would open at 20.
    EXPECT_EQ(window.MoveBar()->GetPosition(), 20);
    EXPECT_EQ(window.MoveBar()->GetRangeMax(), 20);
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 30);
    Press(Key(TVirtualKey::Right));
    EXPECT_EQ(window.MoveBar()->GetPosition(), 30);
    // The shuffle repeats after four half-moves (Nf3, Nf6, Ng1, Ng8). Half-move 30 is the second
    // of its round, hence Nf6, and belongs to move 15.
    EXPECT_EQ(window.MoveLabel()->GetText(), "15...Nf6");
    Press(Key(TVirtualKey::Right));
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 3 of 3") << "Right stops at the last game";
    // Three presses from game 3: the first two reach game 1 and the third must change nothing.
    Press(Key(TVirtualKey::Left));
    Press(Key(TVirtualKey::Left));
    Press(Key(TVirtualKey::Left));
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1 of 3") << "Left stops at the first game";
    EXPECT_EQ(window.MoveBar()->GetPosition(), 30);
}

TEST_F(Navigation, NextGameGoesOnToGameOneAfterTheLast) {
    const std::string games = Game("Short", "1. e4 1-0") + Game("Long", KnightShuffle(10));
    TKovWindow& window = StartWithGames(games);
    // The kept half-move is set to 1 first, so the 2 found after the click can only come from the
    // button.
    DragMoveBar(1);
    SimulateClick(*window.NextGameButton());
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 2 of 2");
    EXPECT_EQ(window.MoveBar()->GetPosition(), 2);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1...Nf6");
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 2);
    // Enter is pressed next and has to reach the window as a key of its own, not as a press on a
    // focused button.
    EXPECT_NE(GetFocus(), window.NextGameButton()) << "the button keeps no focus";

    // Enter does the same as the button: from the last game it wraps to the first and asks for
    // half-move 2, which game 1 can only meet with 1.
    Press(Key(TVirtualKey::Enter));
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1 of 2");
    EXPECT_EQ(window.MoveBar()->GetPosition(), 1) << "game 1 has one half-move";
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 2);
}

TEST_F(Navigation, KeysStopAtTheEndsOfTheMoveBar) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 1-0"));
    Press(Key(TVirtualKey::Up));
    EXPECT_EQ(window.MoveBar()->GetPosition(), 0);
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
    // Four presses for two half-moves. The two extra ones must not push the kept half-move past
    // the end either, or a longer game would open too far on.
    for (int i = 0; i < 4; ++i) Press(Key(TVirtualKey::Down));
    EXPECT_EQ(window.MoveBar()->GetPosition(), 2);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1...e5");
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 2);
}

TEST_F(Navigation, HomeEndAndThePageKeysJumpThroughTheGame) {
    // The classic keys: Left and Right change the game.
    UseClassicKeys();
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(25)) + Game("X", "1. e4 1-0"));
    const int last = window.MoveBar()->GetRangeMax();
    ASSERT_EQ(last, 25);
    struct Step {
        TVirtualKey key;
        int position;
        const char* label;
    };
    // The steps run in sequence, each from where the last one ended. A page is ten half-moves, cut
    // at both ends: 20 + 10 becomes 25, then 25 - 10 = 15, 5, and 5 - 10 becomes 0.
    const Step steps[] = {
        {TVirtualKey::End, last, "13. Nf3"},      {TVirtualKey::Home, 0, "   Start"},
        {TVirtualKey::PageDown, 10, "5...Nf6"},   {TVirtualKey::PageDown, 20, "10...Ng8"},
        {TVirtualKey::PageDown, last, "13. Nf3"}, {TVirtualKey::PageUp, 15, "8. Ng1"},
        {TVirtualKey::PageUp, 5, "3. Nf3"},       {TVirtualKey::PageUp, 0, "   Start"},
    };
    for (const Step& step : steps) {
        Press(Key(step.key));
        EXPECT_EQ(window.MoveBar()->GetPosition(), step.position);
        EXPECT_EQ(window.MoveLabel()->GetText(), step.label);
        window.UpdateWindow();
        ExpectBoardShowsThePosition(window);
    }
    Press(Key(TVirtualKey::End));
    EXPECT_EQ(window.Cursor().KeptHalfMove(), last);
    Press(Key(TVirtualKey::Right));
    // The kept half-move is 25, but the second game has just one, so the bar shows 1.
    EXPECT_EQ(window.MoveBar()->GetPosition(), 1) << "the other keys keep their meaning";
}

TEST_F(Navigation, TheWheelOverTheBoardStepsOneHalfMoveANotch) {
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(8)));
    // The board begins at x = 20, y = 40 with squares of 48 pixels, so this point is its middle.
    const TPoint board{20 + 4 * 48, 40 + 4 * 48};
    SimulateWheel(window, board, -120); // towards the user: on
    EXPECT_EQ(window.MoveBar()->GetPosition(), 1);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1. Nf3");
    // One notch is 120, and a single event can carry several: -360 is three steps on, from 1 to 4.
    SimulateWheel(window, board, -360);
    EXPECT_EQ(window.MoveBar()->GetPosition(), 4);
    SimulateWheel(window, board, 120);
    EXPECT_EQ(window.MoveBar()->GetPosition(), 3);
    window.UpdateWindow();
    ExpectBoardShowsThePosition(window);
    // Parts of a notch add up.
    SimulateWheel(window, board, -60);
    // Half a notch moves nothing yet but is remembered; the second -60 completes -120 and makes
    // the step.
    EXPECT_EQ(window.MoveBar()->GetPosition(), 3);
    SimulateWheel(window, board, -60);
    EXPECT_EQ(window.MoveBar()->GetPosition(), 4);
    // Beside the board and on the rank labels, the wheel moves nothing.
    SimulateWheel(window, {20 + 8 * 48 + 12, 60}, -120);
    SimulateWheel(window, {10, 60}, -120);
    EXPECT_EQ(window.MoveBar()->GetPosition(), 4);
    // Ten notches back from half-move 4 stop at 0.
    SimulateWheel(window, board, 1200);
    EXPECT_EQ(window.MoveBar()->GetPosition(), 0);
}

TEST_F(Navigation, CtrlSSavesAsAndCtrlOOpens) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 1-0"));
    // The answers are queued before the keys are pressed, one for each dialog, because a modal
    // dialog needs its answer while the key press is still being handled.
    modal.Push(TModalAnswer::CancelFile());
    modal.Push(TModalAnswer::CancelFile());
    Press({TVirtualKey::None, 's', false, true, false});
    Press({TVirtualKey::None, 'o', false, true, false});
    // This has to stop the test on failure, since the next lines index both entries.
    ASSERT_EQ(modal.Asked().size(), 2u);
    EXPECT_EQ(modal.Asked()[0].fileKind, TFileDialogKind::SaveAs);
    EXPECT_EQ(modal.Asked()[1].fileKind, TFileDialogKind::Open);
    EXPECT_EQ(window.Store().GetGameCount(), 1) << "the open file stays";
}

TEST_F(Navigation, TGoesToTheSecondHalfMove) {
    // The classic keys: Left and Right change the game.
    UseClassicKeys();
    const std::string games = Game("One", "1. e4 1-0") + Game("Longer", KnightShuffle(10));
    TKovWindow& window = StartWithGames(games);
    Press(Typed('t'));
    // T asks for half-move 2, and a game with a single half-move gives its last one instead.
    EXPECT_EQ(window.MoveBar()->GetPosition(), 1) << "a game of one half-move";
    Press(Key(TVirtualKey::Right));
    // Starting from 7 shows that T goes to a fixed place, backwards too, and does not step on. The
    // capital letter must work like the small one.
    DragMoveBar(7);
    Press(Typed('T'));
    EXPECT_EQ(window.MoveBar()->GetPosition(), 2);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1...Nf6");
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 2);
}

TEST_F(Navigation, ReverseTurnsTheBoardWithOrWithoutAFile) {
    TKovWindow& window = Start();
    // The area takes in the labels around the board, since ranks and files change places too when
    // it turns.
    const TRect boardAndLabels{0, 0, 500, 520};
    SimulateClick(*window.ReverseButton());
    EXPECT_TRUE(window.Cursor().Reversed());
    EXPECT_EQ(window.GetInvalidRegion().Rects(), std::vector<TRect>{boardAndLabels});
    window.UpdateWindow();
    // The button and both letter cases switch the same state, so three uses take it to reversed,
    // back, and reversed again.
    Press(Typed('r'));
    EXPECT_FALSE(window.Cursor().Reversed());
    Press(Typed('R'));
    EXPECT_TRUE(window.Cursor().Reversed());
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start") << "nothing else changes";
}

TEST_F(Navigation, WithoutAFileTheKeysOnlyMoveTheThumbs) {
    // The classic keys: Left and Right change the game.
    UseClassicKeys();
    TKovWindow& window = Start();
    Press(Key(TVirtualKey::Down));
    Press(Key(TVirtualKey::Right));
    Press(Key(TVirtualKey::Enter));
    Press(Typed('T'));
    // With no game to limit it, the thumb can still reach 2, while the label stays at the start.
    EXPECT_EQ(window.MoveBar()->GetPosition(), 2);
    EXPECT_EQ(window.GameBar()->GetPosition(), 1);
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1");
    // No half-move has been chosen here, and -1 says so; an opened file starts at 0 instead.
    EXPECT_EQ(window.Cursor().KeptHalfMove(), -1);
    EXPECT_TRUE(window.GetInvalidRegion().IsEmpty()) << "the board stays as it is";
}

TEST_F(Navigation, AnnotationsStandInTheScoreAtEveryMove) {
    // After a comment or a glyph the score repeats the move number for Black, so "e5" is shown as
    // "1... e5" and "Nc6" as "2... Nc6".
    const std::string movetext = "1. e4 {best by test} e5 2. Nf3 $1 Nc6 1-0";
    TKovWindow& window = StartWithGames(Game("W", movetext));
    // Glyphs are shown as their signs, comments without their braces.
    const std::string shown = "1. e4 best by test 1... e5 2. Nf3! 2... Nc6 1-0";
    // The text is compared before each of the four presses, at half-moves 0 to 3. Stepping may
    // move the mark but must not change the text.
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(ScoreText(window), shown);
        EXPECT_TRUE(window.ScoreControl()->IsShown());
        EXPECT_FALSE(window.GameText()->IsShown());
        Press(Key(TVirtualKey::Down));
    }
    // The fourth press reached half-move 4, and the mark covers the move alone, without the number
    // in front of it.
    EXPECT_EQ(MarkedMove(window), "Nc6");
}

TEST_F(Navigation, GamesWithoutMovesOrResultOfferWhatTheyCount) {
    const struct {
        const char* movetext;
        int rangeMax;
        const char* lastLabel;
    } cases[] = {
        {"1-0", 1, "1. Start"},           // the bar offers one step; the engine stays at the start
        {"1. e4 e5 2. Nf3", 2, "1...e5"}, // no result: the last half-move cannot be chosen
        {"1. h4 g5 2. hxg5 Nf6 3. gxf6 Rg8 4. fxe7 h5 5. exf8=Q+ Kxf8 0-1", 10, "5...Kxf8"},
    };
    // The range comes out as if the last token were the result: e4, e5 and Nf3 are three tokens
    // and give 2. A lone result still gives 1, not 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movetext);
        TKovWindow& window = StartWithGames(Game("W", c.movetext));
        EXPECT_EQ(window.MoveBar()->GetRangeMax(), c.rangeMax);
        DragMoveBar(c.rangeMax);
        EXPECT_EQ(window.MoveLabel()->GetText(), c.lastLabel);
    }
}

TEST_F(Navigation, APromotionIsLabelledAsWritten) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. h4 g5 2. hxg5 Nf6 3. gxf6 Rg8 4. fxe7 h5 5. exf8=Q+ Kxf8 0-1"));
    // Half-move 9 is White's fifth move, as (9 + 1) / 2 = 5. The label keeps both the promotion
    // and the check sign.
    DragMoveBar(9);
    EXPECT_EQ(window.MoveLabel()->GetText(), "5. exf8=Q+");
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[61], 5) << "a queen on f8";
}

TEST_F(Navigation, TheLabelShowsTheMoveAsTheFileWritesIt) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4!? e5 2. Bc4 $1 Nc6 3. Qh5 {x} Nf6?? (3... g6) 4. Qxf7# 1-0"));
    // Signs attached to a move stay in its label, while the separate $1 after Bc4 does not appear.
    // The comment and the variation are not counted, so Qxf7# is half-move 7 although 3... g6
    // stands before it.
    const struct {
        int index;
        const char* label;
    } steps[] = {{1, "1. e4!?"}, {3, "2. Bc4"}, {6, "3...Nf6??"}, {7, "4. Qxf7#"}, {5, "3. Qh5"}};
    for (const auto& step : steps) {
        DragMoveBar(step.index);
        EXPECT_EQ(window.MoveLabel()->GetText(), step.label);
    }
}

TEST_F(Navigation, AMoveThatCannotBeMadeIsCalledIllegalAndTheBoardStopsBeforeIt) {
    // Black's e-pawn cannot get from e7 to e4, where White's pawn already stands, so half-move 2
    // cannot be played and the two after it are never reached.
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e4 2. Nf3 Nc6 1-0"));
    DragMoveBar(3);
    // Half-move 3 was asked for, but the label names the move that stopped the replay, with that
    // move's own number.
    EXPECT_EQ(window.MoveLabel()->GetText(), "1...e4 illegal");
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[e4], 1);
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[e7], 1) << "Black's pawn never moved";
    EXPECT_EQ(window.Cursor().Replay().GetPosition().color[21], 0) << "no knight went to f3";
    // Every later half-move stops at the same move; an earlier one is shown as it is.
    for (int index : {4, 2, 3}) {
        DragMoveBar(index);
        EXPECT_EQ(window.MoveLabel()->GetText(), "1...e4 illegal");
        EXPECT_EQ(window.Cursor().Replay().GetPosition().board[e7], 1);
    }
    // Half-move 1 comes before the bad move, so the message must disappear again.
    DragMoveBar(1);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1. e4");
}

TEST_F(Navigation, AnOverlongTokenIsCutInTheLabel) {
    // The token takes the place of Black's first move, so it is half-move 2. It cannot be read as
    // a move at all, which gives "not a move" where an unplayable one gives "illegal".
    const std::string token(1000, 'x');
    TKovWindow& window = StartWithGames(Game("W", "1. e4 " + token + " 1-0"));
    DragMoveBar(2);
    const std::string label = window.MoveLabel()->GetText();
    EXPECT_EQ(label.rfind("xxx", 0), 0u);
    // The ending must survive the cut: the token is shortened first and the message added after
    // it, so the reader still learns what is wrong.
    EXPECT_TRUE(label.ends_with("xxx: not a move")) << label;
    EXPECT_LT(label.size(), 300u);
}

TEST_F(Navigation, NoControlKeepsTheFocusAfterAStep) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 1-0") + Game("X", "1. d4 1-0"));
    // The focus is placed on a control first, since otherwise the checks after the scroll would
    // hold without any work by the window.
    window.ScoreControl()->SetFocus();
    ASSERT_EQ(GetFocus(), window.ScoreControl());
    SimulateScroll(*window.GameBar(), TScrollAction::LineDown);
    EXPECT_EQ(GetFocus(), nullptr);
    // Both views of the focus must agree: the application's, and the window's own record of its
    // focused child.
    EXPECT_EQ(window.GetFocusChild(), nullptr);
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 2 of 2");
    // Keys typed while a control has the focus still reach the window.
    SimulateKeyPress(*window.MoveBar(), Key(TVirtualKey::Down));
    EXPECT_EQ(window.MoveLabel()->GetText(), "1. d4");
}

// A tag value of megabytes is shown cut, so that showing its game takes no time to speak of.
TEST_F(Navigation, ALongTagValueIsShownCut) {
    // The classic keys: Left and Right change the game.
    UseClassicKeys();
    // 64 << 20 is 67,108,864 characters.
    const std::string value(size_t{64} << 20, 'x');
    // The tags are written by hand because the long one must come first: White can then only
    // appear if reading goes on correctly past the long value.
    TKovWindow& window = StartWithGames("[Event \"" + value + "\"]\n[White \"Kept\"]\n\n1. e4 *\n" +
                                        Game("Second", "1. d4 *"));
    const std::string shown = window.HeaderText()->GetText();
    EXPECT_LT(shown.size(), size_t{1000});
    // At least 300 characters must remain directly in front of the mark that shows the cut, so a
    // value is not shortened to almost nothing.
    EXPECT_NE(shown.find(std::string(300, 'x') + "\xE2\x80\xA6"), std::string::npos) << shown;
    EXPECT_NE(shown.find("White \"Kept\""), std::string::npos) << shown;
    Press(Key(TVirtualKey::Right));
    EXPECT_NE(window.HeaderText()->GetText().find("Second"), std::string::npos);
}

TEST_F(Navigation, TodaysKeysStepWithLeftAndRightAndChangeTheGameWithControl) {
    const std::string games = Game("Forty", KnightShuffle(40)) + Game("Twenty", KnightShuffle(20));
    TKovWindow& window = StartWithGames(games);
    // Only the Control flag differs from a plain Down, which steps a half-move instead.
    const TKeyPress controlDown{TVirtualKey::Down, 0, false, true, false};
    const TKeyPress controlUp{TVirtualKey::Up, 0, false, true, false};
    // Each entry gives the state after its key and builds on the one before. Both ends are pressed
    // twice: Control+Down stays on game 2, Control+Up on game 1, and Left on half-move 0.
    const struct {
        TKeyPress key;
        int game;
        int halfMove;
    } steps[] = {
        {Key(TVirtualKey::Right), 1, 1}, {Key(TVirtualKey::Right), 1, 2},
        {Key(TVirtualKey::Left), 1, 1},  {Key(TVirtualKey::Down), 1, 2},
        {Key(TVirtualKey::Up), 1, 1},    {Key(TVirtualKey::Right), 1, 2},
        {controlDown, 2, 2},             {controlDown, 2, 2},
        {Key(TVirtualKey::Left), 2, 1},  {controlUp, 1, 1},
        {controlUp, 1, 1},               {Key(TVirtualKey::Left), 1, 0},
        {Key(TVirtualKey::Left), 1, 0},
    };
    int number = 0;
    for (const auto& step : steps) {
        // Several entries use the same key and expect the same state, so the running number is
        // what tells a failed one apart.
        SCOPED_TRACE("step " + std::to_string(++number));
        Press(step.key);
        EXPECT_EQ(window.Cursor().Game(), step.game);
        EXPECT_EQ(window.MoveBar()->GetPosition(), step.halfMove);
    }
    ExpectBoardShowsThePosition(window);
}

} // namespace
