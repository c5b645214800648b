// The game score in the text pane's place: the whole score at every move, the current move
// marked and kept in view, clicks on its moves, the header above it, why a replay stops, and
// the clocks beside its caption.
#include <algorithm>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "command_ids.h"
#include "platform/system.h"
#include "score_pane.h"
#include "score_view.h"
#include "viewer_fixture.h"
#include "zubmain.h"

namespace {

// Fixture whose tests drive the real window with simulated scrolls and clicks, then read back the
// text, the mark and the labels. Half-moves count from 0, the start position, so in a game from
// the standard start White's nth move is 2n-1 and Black's is 2n.
class GameScore : public ViewerTest {
  protected:
    ScoreView& Pane() { return Window().Score().View(); }
    std::string Marked() { return MarkedMove(Window()); }
    void GoTo(int halfMove) { SimulateScroll(*Window().MoveBar(), TScrollAction::Thumb, halfMove); }
    void ClickOn(const std::string& word, int nth = 0) { ClickScore(Window(), word, nth); }
};

// Comments and variations no longer stand in for the score: it stays whole at every move.
TEST_F(GameScore, TheWholeScoreStaysAndTheCurrentMoveIsMarked) {
    // The three moves in parentheses take no half-move numbers: 2. Nf3 is half-move 3 and 2... Nc6
    // is 4, however much text stands between them.
    const std::string movetext = "1. e4 {Best by test} e5 2. Nf3 (2. f4 exf4 3. Bc4 $5) 2... Nc6 "
                                 "3. Bb5 a6 $1 4. Ba4 1/2-1/2";
    TKovWindow& window = StartWithGames(Game("W", movetext));
    const std::string score = "1. e4 Best by test 1... e5 2. Nf3\n(2. f4 exf4 3. Bc4!?)\n2... Nc6 "
                              "3. Bb5 a6! 4. Ba4 1/2-1/2";
    EXPECT_EQ(ScoreText(window), score);
    EXPECT_EQ(Marked(), "") << "the start position";
    const struct {
        int halfMove;
        const char* marked;
    } steps[] = {{2, "e5"}, {4, "Nc6"}, {7, "Ba4"}, {5, "Bb5"},
                 {3, "Nf3"}, {0, ""},   {1, "e4"},  {6, "a6"}};
    // The steps jump forward, back and to the start out of order, so a mark left over from an
    // earlier step, or text cut down to the current move, would show.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.halfMove);
        GoTo(step.halfMove);
        EXPECT_EQ(ScoreText(window), score);
        EXPECT_EQ(Marked(), step.marked);
    }
}

TEST_F(GameScore, TheMarkShowsTheMoveAsWrittenAndAnIllegalMove) {
    TKovWindow& window =
        StartWithGames(Game("W", "1. e4 e5 2. Qh5!? Nc6 3. Qxf7+ Kxf7 4. Ke3 1-0"));
    // Half-move 6 is the last that can be played. Half-move 7 exists as well, because the illegal
    // king move still gets its place on the bar.
    GoTo(6);
    EXPECT_EQ(Marked(), "Kxf7");
    GoTo(5);
    EXPECT_EQ(Marked(), "Qxf7+");
    GoTo(7);
    // The verdict goes into the label alone; the mark in the score covers just the move as the
    // game writes it.
    EXPECT_EQ(window.MoveLabel()->GetText(), "4. Ke3 illegal");
    EXPECT_EQ(Marked(), "Ke3");
}

TEST_F(GameScore, TheSampleGamesSlipIsCalledIllegal) {
    TKovWindow& window = StartWith(TOLVAR_SAMPLES "/classics.pgn");
    SimulateScroll(*window.GameBar(), TScrollAction::Thumb, 7);
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 7 of 7");
    // Half-move 13 is White's seventh move, 2 * 7 - 1.
    GoTo(13);
    EXPECT_EQ(window.MoveLabel()->GetText(), "7. Nd6# illegal");
    // Squares count from a1 = 0 along each rank, so e5 is 4 * 8 + 4 = 36. An illegal move must
    // leave the piece where it stood.
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[36], 2) << "the knight still on e5";
    EXPECT_EQ(Marked(), "Nd6#");
}

TEST_F(GameScore, TheMarkedMoveIsKeptInView) {
    std::string movetext;
    // Odd moves bring both knights out and even ones take them home, so the game stays legal for
    // all 120 half-moves and is long enough to need scrolling.
    for (int move = 1; move <= 60; ++move) {
        movetext += std::to_string(move) + (move % 2 ? ". Nf3 Nf6\n" : ". Ng1 Ng8\n");
    }
    movetext += "1-0";
    StartWithGames(Game("W", movetext));
    ScoreView& pane = Pane();
    // The end, the top and then the middle (half-move 61 is White's move 31) make the pane scroll
    // in both directions.
    for (int halfMove : {120, 1, 61}) {
        SCOPED_TRACE(halfMove);
        GoTo(halfMove);
        // The mark is the view's first extra selection. There must be one here, since front() on
        // an empty list is undefined; the half-moves visited are all real moves, never the start.
        const QTextCursor mark = pane.extraSelections().front().cursor;
        QTextCursor start(pane.document());
        start.setPosition(mark.selectionStart());
        // cursorRect gives viewport coordinates, so it can be held against the viewport's own
        // rectangle without regard to how far the pane has scrolled.
        EXPECT_TRUE(pane.viewport()->rect().contains(pane.cursorRect(start)));
    }
}

TEST_F(GameScore, AClickOnAMainLineMoveGoesThere) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 {Knight out} 3. Bb5 a6 1-0"));
    ClickOn("Nc6");
    EXPECT_EQ(window.MoveLabel()->GetText(), "2...Nc6");
    EXPECT_EQ(window.MoveBar()->GetPosition(), 4);
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 4);
    // c6 is 5 * 8 + 2 = 42. Black's knight is the same 2 on the board as White's.
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[42], 2) << "the knight on c6";
    EXPECT_EQ(Marked(), "Nc6") << "as if the bar had gone there";
    // Moving on to half-move 5 first makes the click on e4 go backwards, over moves already
    // played.
    GoTo(5);
    ClickOn("e4");
    EXPECT_EQ(window.MoveLabel()->GetText(), "1. e4");
    EXPECT_EQ(Marked(), "e4");
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[28], 1);
    // Going back must also undo the later moves: c6 is empty again once only 1. e4 has been
    // played.
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[42], 0);
    ClickOn("a6");
    EXPECT_EQ(window.MoveLabel()->GetText(), "3...a6");
    EXPECT_EQ(GetFocus(), nullptr) << "the pane does not keep the focus";
}

TEST_F(GameScore, InALongLatin1LineEachMoveIsMarkedAndClickedWhereItStands) {
    // Broken at a blank, the line of the file holds twice as many bytes in UTF-8 as it shows
    // characters before the moves.
    std::string comment;
    // Each word is four bytes in Latin-1 and six in UTF-8, so 24 words take 96 bytes in the file
    // but 144 once converted. A move's offset counted in one and used in the other would miss by
    // 48. The t and the blank also end the hex escapes, which would swallow a following hex digit.
    for (int word = 0; word < 24; ++word) comment += "\xE9t\xE9 ";
    TKovWindow& window = StartWithGames(
        Game("W", "{" + comment + "} 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0"));
    const char* moves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7"};
    ASSERT_TRUE(StartsWith(ScoreText(window), "\u00E9t\u00E9 \u00E9t\u00E9"));
    // Half-move k is moves[k - 1], as the array starts at 0 and half-move 0 has no move to mark.
    for (int k = 10; k >= 1; --k) {
        SCOPED_TRACE(k);
        GoTo(k);
        EXPECT_EQ(Marked(), moves[k - 1]);
    }
    // The loop above ends on half-move 1, so the first click lands on the move already shown and
    // each later one must carry the bar forward by one.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        ClickOn(moves[k - 1]);
        EXPECT_EQ(window.MoveBar()->GetPosition(), k);
        EXPECT_EQ(Marked(), moves[k - 1]);
    }
}

TEST_F(GameScore, AClickBesideAMoveDoesNothing) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 {Knight out} 3. Bb5 a6 1-0"));
    // Starting from a move in the middle lets a wrongly accepted click show itself, as the label
    // would then leave 1...e5.
    GoTo(2);
    // The variation's moves are places of their own (VariationSteps).
    for (const char* word : {"2.", "1-0", "Knight", " ", "("}) {
        ClickOn(word);
        EXPECT_EQ(window.MoveLabel()->GetText(), "1...e5") << word;
    }
}

// The score is read, not written: clicked beside its moves, where it keeps the focus, it
// draws no text caret.
TEST_F(GameScore, AClickLeavesNoCaret) {
    StartWithGames(Game("W", "1. e4 {Knight out} e5 2. Nf3 1-0"));
    ScoreView& view = Pane();
    for (const char* word : {"Knight", "out", "1-0"}) {
        ClickOn(word);
        view.setFocus();
        // The focus change and any repainting it causes have to be dealt with before the picture
        // is taken.
        QApplication::processEvents();
        // Without this check the two pictures could agree merely because the view never had the
        // focus, and the test would prove nothing.
        ASSERT_TRUE(view.hasFocus()) << word;
        // The same viewport is pictured with the focus and without it; a caret at the clicked
        // place would be a difference between the two.
        const QImage focused = view.viewport()->grab().toImage();
        view.clearFocus();
        QApplication::processEvents();
        EXPECT_TRUE(focused == view.viewport()->grab().toImage()) << word;
    }
}

// The score flows to the pane's width, its comments with it, as players write it.
TEST_F(GameScore, TheScoreAndItsCommentsAreWrappedToThePane) {
    // The phrase is 50 characters long, so six rounds reach 300 and end the loop.
    std::string comment;
    while (comment.size() < 300) comment += "White may choose any move they consider good here ";
    std::string moves;
    // The repeated pair is there for its length. After 1. Nf3 Nf6 no knight can go to those
    // squares again, so the test steps no further than half-move 2.
    for (int move = 1; move <= 30; ++move) moves += std::to_string(move) + ". Nf3 Nf6 ";
    TKovWindow& window = StartWithGames(Game("W", "{" + comment + "} " + moves + "1-0"));
    // Lets the window settle its layout first, because the line count below depends on the pane's
    // width.
    QApplication::processEvents();
    ASSERT_TRUE(StartsWith(ScoreText(window), "White may choose"));
    EXPECT_GE(Pane().document()->firstBlock().layout()->lineCount(), 5);
    EXPECT_EQ(Pane().horizontalScrollBar()->maximum(), 0) << "no scrolling sideways";
    GoTo(2);
    EXPECT_EQ(Marked(), "Nf6");
}

TEST_F(GameScore, ClocksAndEvaluationStandBesideTheCaption) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4 { [%eval 0.31] [%clk 0:05:00] } 1... e5 { [%clk 0:04:58] } 2. Nf3 "
                  "{ [%eval #3] [%clk 0:04:52] } 1-0") +
        Game("X", "1. d4 d5 1-0"));
    EXPECT_EQ(window.ClockLabel()->GetText(), "");
    GoTo(1);
    // Black has no clock yet at half-move 1, so only White's is named. The hour is dropped when it
    // is zero, and a positive evaluation gets its plus sign.
    EXPECT_EQ(window.ClockLabel()->GetText(), "White 5:00 \u00B7 +0.31");
    EXPECT_EQ(ScoreText(window), "1. e4 e5 2. Nf3 1-0")
        << "the score stays, without the commands, which interrupt nothing";
    EXPECT_EQ(Marked(), "e4");
    GoTo(3);
    // Each side shows its latest clock: White's comes from this move, Black's from the move
    // before. The evaluation is this move's own.
    EXPECT_EQ(window.ClockLabel()->GetText(), "White 4:52 \u00B7 Black 4:58 \u00B7 #3");
    // Find Errors shows its progress beside no clocks, and the game's again afterwards.
    std::string clocksDuringScan = "not asked";
    // The answer must be queued before the command runs, since the dialog opens inside it. The
    // lambda reads the label while the dialog is up, and the initial "not asked" tells a dialog
    // that never came from an empty label.
    modal.Push(
        TModalAnswer::Ok().While([&] { clocksDuringScan = window.ClockLabel()->GetText(); }));
    window.DispatchCommand(110);
    ExpectAllAnswersUsed();
    EXPECT_EQ(clocksDuringScan, "");
    EXPECT_EQ(window.ClockLabel()->GetText(), "White 4:52 \u00B7 Black 4:58 \u00B7 #3");
    window.DispatchCommand(ControlDownKeyCommand);
    EXPECT_EQ(window.ClockLabel()->GetText(), "") << "a game without clocks";
    const TRect caption = window.ScoreLabel()->GetRect();
    const TRect clocks = window.ClockLabel()->GetRect();
    EXPECT_EQ(clocks.top, caption.top);
    EXPECT_GT(clocks.left, caption.left);
}

} // namespace

namespace {

TEST_F(GameScore, TheHeaderNamesThePlayersTheEventAndTheOpening) {
    const std::string tagged =
        "[Event \"Norway Chess\"]\n[Site \"Stavanger NOR\"]\n[Date \"2024.06.01\"]\n"
        "[Round \"3\"]\n[White \"Carlsen, Magnus\"]\n[Black \"Caruana, Fabiano\"]\n"
        "[Result \"1-0\"]\n[WhiteElo \"2830\"]\n[BlackElo \"2805\"]\n[ECO \"C65\"]\n"
        "[Opening \"Ruy Lopez\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 1-0\n\n";
    // No opening tags: the moves name it, and the position shown while stepping.
    const std::string untagged =
        Game("Fischer", "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. h3 h6 *");
    TKovWindow& window = StartWithGames(tagged + untagged);
    const ScorePane& pane = window.Score();
    // A rating follows its player's name in parentheses, and the result closes the line.
    EXPECT_EQ(pane.Header().players, "Carlsen, Magnus (2830) \u2013 Caruana, Fabiano (2805)  1-0");
    EXPECT_EQ(pane.Header().event, "Norway Chess (3), Stavanger NOR, 2024.06.01");
    // The name comes from the ECO and Opening tags as they stand, not from the moves, which would
    // allow a more exact one.
    EXPECT_EQ(pane.Header().opening, "C65 Ruy Lopez");
    EXPECT_EQ(window.HeaderText()->GetText().find("[Event"), std::string::npos);
    EXPECT_NE(window.HeaderText()->GetText().find("WhiteElo \"2830\""), std::string::npos)
        << "every tag pair stays readable in the tag pane";

    // Games are numbered from 1 here, so this is the untagged one.
    window.ShowGame(2);
    // The header names the opening the whole game reaches, here with 6. h3, its half-move 11.
    EXPECT_EQ(pane.Header().opening, "B90 Sicilian Defense: Najdorf Variation, Adams Attack");
    const struct {
        int halfMove;
        const char* named;
    } steps[] = {{0, ""},
                 {4, "B50 Sicilian Defense: Modern Variations"},
                 {10, "B90 Sicilian Defense: Najdorf Variation"},
                 {11, ""},
                 {12, ""}};
    // The name follows the position while it is still on the way to the header's opening:
    // half-move 10, before 6. h3, lacks the Adams Attack. From half-move 11 on, and at the start,
    // it is empty.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.halfMove);
        GoTo(step.halfMove);
        EXPECT_EQ(pane.PositionOpening(), step.named);
    }
}

// Where the main line cannot be played on, its last half-move says why, and the board stands
// as after the move before.
TEST_F(GameScore, AReplayThatStopsSaysWhy) {
    const struct {
        const char* movetext;
        int lastHalfMove;
        const char* label;
        const char* marked; // the move of the game that stands where the replay stops
    } cases[] = {
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 7. Re1 b5 *", 11,
         "6. bad move number", "Re1"},
        {"1. e4 e5 2. Nf3 Nc6 3. xyzzy a6 *", 6, "xyzzy: not a move", "xyzzy"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 Qb7 *",
         16, "8...Qb7 illegal", "Qb7"},
        {"1. e4 e5 2. Nf3 Nc6 1-0 3. Bb5 a6 1-0", 5, "3. moves after game over", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movetext);
        TKovWindow& window = StartWithGames(Game("W", c.movetext));
        // The half-move that cannot be played counts in the bar's range, so that the user can step
        // onto it and read the reason.
        EXPECT_EQ(window.MoveBar()->GetRangeMax(), c.lastHalfMove);
        SimulateKeyPress(window, {TVirtualKey::End, 0, false, false, false});
        EXPECT_EQ(window.MoveLabel()->GetText(), c.label);
        EXPECT_EQ(Marked(), c.marked);
        EXPECT_FALSE(window.Cursor().LastMove().Made());
        GoTo(c.lastHalfMove - 1);
        // Kept as a copy, because the next step changes the position shown and a reference could
        // follow it.
        const Position before = window.Cursor().ShownPosition();
        GoTo(c.lastHalfMove);
        const Position& shown = window.Cursor().ShownPosition();
        EXPECT_TRUE(std::equal(std::begin(before.board), std::end(before.board), shown.board));
    }
}

} // namespace
