// Stepping into the variations of the game score: in by a click, along and back by Down and
// Up, out by Escape or a click on the main line.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "score_pane.h"
#include "score_view.h"
#include "variation_chooser.h"
#include "viewer_fixture.h"

namespace {

constexpr int CopyPositionCommand = 116;

// Numbers the squares from a1 = 0 along the ranks to h8 = 63: "d6" gives 8 * 5 + 3 = 43. The name
// must be a lower-case file and a rank, as nothing here checks it.
constexpr int Square(const char* name) {
    return 8 * (name[1] - '1') + (name[0] - 'a');
}

// Piece codes as the board array holds them. They don't tell the colours apart: Black's pawn on d6
// and White's on d4 both read as 1, and 0 is an empty square.
constexpr int Pawn = 1, Knight = 2, King = 6;

// The helpers read one state from three sides: the label, the move marked in the score and the
// position behind the board. Tests compare them after each step, so that a change which updates
// only one of them shows up.
class VariationSteps : public ViewerTest {
  protected:
    // Clicks on the last character of the nth time that word stands in the score.
    void Click(const std::string& word, int nth = 0) { ClickScore(Window(), word, nth); }
    void Press(TVirtualKey key) { SimulateKeyPress(Window(), {key, 0, false, false, false}); }
    std::string Label() { return Window().MoveLabel()->GetText(); }
    std::string Marked() { return MarkedMove(Window()); }
    // Reads the position on show, which inside a variation is not the main line's.
    int PieceOn(const char* square) {
        return Window().Cursor().ShownPosition().board[Square(square)];
    }
};

// Two levels: 2...d6 stands in for 2...Nc6, and inside it 3...Nd7 stands in for 3...exd4. Each
// variation starts from the position before the move it replaces.
const char* const Nested =
    "1. e4 e5 2. Nf3 Nc6 (2... d6 3. d4 exd4 (3... Nd7 4. Bc4) 4. Nxd4) 3. Bb5 a6 1-0";

TEST_F(VariationSteps, InAlongBackAndOut) {
    TKovWindow& window = StartWithGames(Game("W", Nested));
    Click("d6");
    EXPECT_EQ(Label(), "(2...d6)");
    EXPECT_EQ(Marked(), "d6");
    EXPECT_EQ(PieceOn("d6"), Pawn);
    EXPECT_EQ(PieceOn("c6"), 0) << "the main line's knight is not there";
    // 2...d6 would be half-move 4, so the last main line move before it is half-move 3, 2. Nf3.
    EXPECT_EQ(window.MoveBar()->GetPosition(), 3) << "the bar stands where the variation branches";
    // Paints at once, because the next check asks what was drawn and not what the cursor holds.
    window.UpdateWindow();
    EXPECT_EQ(window.Board().PieceDrawnOn(Square("d6")), Pawn)
        << "the board painted shows the variation";

    // Each step starts where the one before ended, so the order matters. Down on the variation's
    // last move stays there; Up from its first move returns to 2. Nf3, and Down from there follows
    // the main line instead of entering the variation again. Brackets in a label mark a variation.
    const struct {
        TVirtualKey key;
        const char* label;
    } steps[] = {
        {TVirtualKey::Down, "(3. d4)"},   {TVirtualKey::Down, "(3...exd4)"},
        {TVirtualKey::Down, "(4. Nxd4)"}, {TVirtualKey::Down, "(4. Nxd4)"},
        {TVirtualKey::Up, "(3...exd4)"},  {TVirtualKey::Up, "(3. d4)"},
        {TVirtualKey::Up, "(2...d6)"},    {TVirtualKey::Up, "2. Nf3"},
        {TVirtualKey::Down, "2...Nc6"},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Label(), step.label);
        if (Label() == "2. Nf3") {
            EXPECT_EQ(Marked(), "Nf3") << "back on the main line";
        }
    }
    EXPECT_EQ(PieceOn("c6"), Knight);
    EXPECT_EQ(PieceOn("d6"), 0);
    // 2...Nc6 is half-move 4 of the main line.
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 4);
    window.UpdateWindow();
    EXPECT_EQ(window.Board().PieceDrawnOn(Square("d6")), 0);
    EXPECT_EQ(window.Board().PieceDrawnOn(Square("c6")), Knight);
}

TEST_F(VariationSteps, NestedVariationsAndTheWaysOut) {
    TKovWindow& window = StartWithGames(Game("W", Nested) + Game("X", "1. e4 e5 2. Nf3 1-0"));
    Click("Nd7");
    EXPECT_EQ(Label(), "(3...Nd7)");
    EXPECT_EQ(Marked(), "Nd7");
    EXPECT_EQ(PieceOn("d7"), Knight);
    // 3...Nd7 replaces 3...exd4, so that capture has not happened: the pawns on d4 and e5 both
    // still stand.
    EXPECT_EQ(PieceOn("d4"), Pawn) << "the outer variation's 3. d4 stands";
    EXPECT_EQ(PieceOn("e5"), Pawn);
    Press(TVirtualKey::Down);
    EXPECT_EQ(Label(), "(4. Bc4)");
    Press(TVirtualKey::Up);
    Press(TVirtualKey::Up);
    EXPECT_EQ(Label(), "(3. d4)") << "back in the outer variation";
    // From two levels deep, a single Escape leaves both variations at once, whereas Up goes back
    // move by move through the outer one.
    Click("Bc4");
    Press(TVirtualKey::Escape);
    EXPECT_EQ(Label(), "2. Nf3") << "where the outer variation branches";
    EXPECT_EQ(Marked(), "Nf3");
    Press(TVirtualKey::Escape);
    EXPECT_EQ(Label(), "2. Nf3") << "on the main line Escape does nothing";

    // A click on the main line leaves the variation without an Escape first; 3...a6 is half-move
    // 6.
    Click("exd4");
    Click("a6");
    EXPECT_EQ(Label(), "3...a6");
    EXPECT_EQ(window.MoveBar()->GetPosition(), 6);
    Click("Nxd4");
    // With this flag set, Down changes the game instead of the move. The variation branched after
    // half-move 3, and half-move 3 of the second game is also 2. Nf3, so the label alone can't
    // show that the variation was left; the cursor is asked as well.
    SimulateKeyPress(Window(), {TVirtualKey::Down, 0, false, true, false});
    EXPECT_EQ(Label(), "2. Nf3") << "another game, at the half-move where the variation branched";
    EXPECT_FALSE(window.Cursor().InVariation());
}

// Both variations replace White's first move, so each starts from the initial position. Neither e4
// nor d4 has been played before 1. c4, and one step back passes over the outer variation straight
// to the start.
TEST_F(VariationSteps, UpFromAVariationOfTheFirstMoveGoesToTheStart) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 (1. d4 (1. c4 e5) d5) e5 1-0"));
    Click("c4");
    EXPECT_EQ(Label(), "(1. c4)");
    EXPECT_EQ(PieceOn("c4"), Pawn);
    EXPECT_EQ(PieceOn("e4"), 0);
    EXPECT_EQ(PieceOn("d4"), 0);
    Press(TVirtualKey::Up);
    EXPECT_EQ(Label(), StartMoveLabel);
    EXPECT_EQ(window.MoveBar()->GetPosition(), 0);
}

TEST_F(VariationSteps, AMoveThatCannotBeMadeIsShownIllegal) {
    // Ke3, two squares for the king; a word that is no move at all is named so.
    StartWithGames(Game("W", "1. e4 e5 2. Nf3 (2. Nc3 Nf6 3. Ke3 Nc6) 2... Nc6 1-0"));
    // The first Nc6 in the text is the variation's, behind the impossible 3. Ke3. The click can't
    // get that far and stops at the move that failed, with the board as it was after 2...Nf6.
    Click("Nc6");
    EXPECT_EQ(Label(), "(3. Ke3 illegal)");
    EXPECT_EQ(Marked(), "Ke3");
    EXPECT_EQ(PieceOn("f6"), Knight) << "the position before it";
    EXPECT_EQ(PieceOn("e1"), King);
    Press(TVirtualKey::Down);
    EXPECT_EQ(Label(), "(3. Ke3 illegal)") << "no way on past it";
    Press(TVirtualKey::Up);
    EXPECT_EQ(Label(), "(2...Nf6)");
}

// The main line breaks off at 2. Ke3, so the position from which 2...Nf6 branches never comes
// about. The click then ends on the main line's failed move, outside the variation.
TEST_F(VariationSteps, AVariationThatTheMainLineDoesNotReachShowsWhereItStops) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 2. Ke3 Nc6 (2... Nf6 3. d3) 1-0"));
    Click("d3");
    EXPECT_EQ(Label(), "2. Ke3 illegal");
    EXPECT_FALSE(window.Cursor().InVariation());
}

// The FEN has Black to move at move 10, so the first half-move is Black's. Numbers worked out from
// the half-move alone would call it 1. and give it to White.
TEST_F(VariationSteps, MovesOfASetUpGameAreNumberedFromItsPosition) {
    StartWithGames("[Event \"E\"]\n[SetUp \"1\"]\n"
                   "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 10\"]\n\n"
                   "10... e5 (10... d5 11. exd5) 11. Nf3 *\n");
    Click("exd5");
    EXPECT_EQ(Label(), "(11. exd5)");
    EXPECT_EQ(PieceOn("d5"), Pawn);
    Press(TVirtualKey::Up);
    EXPECT_EQ(Label(), "(10...d5)");
}

TEST_F(VariationSteps, CopyPositionCopiesTheVariationsPosition) {
    TKovWindow& window = StartWithGames(Game("W", Nested));
    Click("d6");
    ASSERT_TRUE(window.ActivateMenuItem(CopyPositionCommand));
    // After 2...d6 it is White's turn at move 3. Three moves on, 4. Nxd4 has been played, so it is
    // Black's turn with the number still 4; the half-move clock is 0 both times, after a pawn move
    // and after a capture.
    EXPECT_EQ(GetClipboardText(),
              "rnbqkbnr/ppp2ppp/3p4/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3");
    Press(TVirtualKey::Down);
    Press(TVirtualKey::Down);
    Press(TVirtualKey::Down);
    ASSERT_TRUE(window.ActivateMenuItem(CopyPositionCommand));
    EXPECT_EQ(GetClipboardText(), "rnbqkbnr/ppp2ppp/3p4/8/3NP3/8/PPP2PPP/RNBQKB1R b KQkq - 0 4");
}

// Today's keys: Right at a move with variations shows the choice by the score, the main move
// first; Up and Down choose, Enter or Right plays, Escape closes, Left goes back out.
TEST_F(VariationSteps, RightOffersTheVariationsInAListByTheScore) {
    TKovWindow& window = StartWithGames(Game("W", Nested));
    // e4, e5 and Nf3 have no alternatives, so Right simply plays them. The next move has one, and
    // so the fourth Right opens the list instead of moving.
    for (int i = 0; i < 3; ++i) Press(TVirtualKey::Right);
    EXPECT_EQ(Label(), "2. Nf3");
    auto* chooser = static_cast<QListWidget*>(window.Chooser());
    EXPECT_FALSE(chooser->isVisible());
    Press(TVirtualKey::Right);
    ASSERT_TRUE(chooser->isVisible());
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->item(0)->text().toStdString(), "2...Nc6");
    EXPECT_EQ(chooser->item(1)->text().toStdString(), "(2...d6)");
    EXPECT_EQ(chooser->currentRow(), 0);
    EXPECT_EQ(Label(), "2. Nf3") << "the board waits for the choice";
    // A widget's geometry is given within its parent, so these rectangles can be compared only
    // while the list and the text pane share one.
    const QRect score = window.GameText()->GetWidget()->geometry();
    EXPECT_TRUE(score.contains(chooser->geometry())) << "by the score, inside it";
    const TRect board = window.Layout().BoardWithLabels();
    EXPECT_FALSE(chooser->geometry().intersects(
        QRect(board.left, board.top, board.Width(), board.Height())));
    window.Resize({760, 560});
    // The resize has to be worked through before the new places are read. The check that the
    // pane's geometry did change keeps the one after it from passing on the old layout.
    QApplication::processEvents();
    window.UpdateWindow();
    ASSERT_NE(window.GameText()->GetWidget()->geometry(), score);
    EXPECT_TRUE(window.GameText()->GetWidget()->geometry().contains(chooser->geometry()))
        << "it follows the score when the window's size changes";

    // While the list is open, Down moves its selection and leaves the board alone.
    Press(TVirtualKey::Down);
    EXPECT_EQ(chooser->currentRow(), 1);
    Press(TVirtualKey::Enter);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(Label(), "(2...d6)");
    // The first Right plays 3. d4, the second opens the list there. The line's own move comes
    // first without brackets, even though that line is itself a variation; only the branch from it
    // is bracketed.
    Press(TVirtualKey::Right);
    Press(TVirtualKey::Right);
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->item(0)->text().toStdString(), "3...exd4");
    EXPECT_EQ(chooser->item(1)->text().toStdString(), "(3...Nd7)");
    Press(TVirtualKey::Escape);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(Label(), "(3. d4)");
    EXPECT_TRUE(window.Cursor().InVariation()) << "Escape closes the choice alone";
    Press(TVirtualKey::Left);
    Press(TVirtualKey::Left);
    EXPECT_EQ(Label(), "2. Nf3") << "Left at the variation's first move goes back out";
    EXPECT_FALSE(window.Cursor().InVariation());

    // A click on a move offered plays it.
    Press(TVirtualKey::Right);
    ASSERT_TRUE(chooser->isVisible());
    // The item's rectangle is in the coordinates of the list's viewport, so the click has to go to
    // the viewport and not to the list.
    const QRect second = chooser->visualItemRect(chooser->item(1));
    QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Label(), "(2...d6)");
    EXPECT_FALSE(chooser->isVisible());
}

// The list stands by the move it goes on from, wherever the score has scrolled to, and stays
// inside the window when the window is small or wide.
TEST_F(VariationSteps, TheChoiceStandsByItsMoveInsideTheWindow) {
    std::string movetext;
    // Odd moves bring the knights out and even moves take them home, so after 80 moves, 160
    // half-moves, the pieces stand as at the start and the text is long enough to scroll.
    for (int move = 1; move <= 80; ++move)
        movetext += std::to_string(move) + (move % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
    movetext += "81. e4 e5 82. Nf3 Nc6 (82... d6 83. d4) 83. Bb5 a6 1-0";
    TKovWindow& window = StartWithGames(Game("W", movetext));
    // 81. e4 and e5 are half-moves 161 and 162, which makes 82. Nf3 number 163, the move before
    // the variation.
    SimulateScroll(*window.MoveBar(), TScrollAction::Thumb, 163);
    ASSERT_EQ(Label(), "82. Nf3");
    const QWidget& chooser = *window.Chooser();
    const ScoreView& view = window.Score().View();
    for (const TSize size : {TSize{1024, 768}, TSize{640, 480}, TSize{1600, 500}}) {
        SCOPED_TRACE(size.cx);
        window.Resize(size);
        QApplication::processEvents();
        window.UpdateWindow();
        Press(TVirtualKey::Right);
        ASSERT_TRUE(chooser.isVisible());
        if (size.cx == 1024) {
            ASSERT_GT(view.verticalScrollBar()->value(), 0) << "scrolled to the move";
        }
        const QRect marked = view.MarkedMoveRect();
        // An empty rectangle would make the checks of place below meaningless.
        ASSERT_FALSE(marked.isNull());
        EXPECT_TRUE(view.viewport()->rect().contains(marked)) << "the score keeps it in view";
        // The mark is measured in the score's viewport and the list in its parent widget, so the
        // mark is carried over into the parent's coordinates before the two are compared.
        const QRect move(view.viewport()->mapTo(chooser.parentWidget(), marked.topLeft()),
                         marked.size());
        const QRect list = chooser.geometry();
        EXPECT_FALSE(list.intersects(move)) << "the move stays in sight";
        // The list may open on either side of the move, so the smaller of the two gaps counts, and
        // it may be 4 pixels at most.
        EXPECT_LE(
            std::min(std::abs(list.top() - move.bottom()), std::abs(move.top() - list.bottom())), 4)
            << "right under or over the move";
        // Two spans overlap when each begins no later than the other ends.
        EXPECT_TRUE(list.left() <= move.right() && move.left() <= list.right()) << "beside it";
        EXPECT_TRUE(chooser.parentWidget()->rect().contains(list)) << "inside the window";
        // Closes the list so that the next size starts again from 82. Nf3 with no choice open.
        Press(TVirtualKey::Escape);
    }
}

// After three moves the game stands where today's keys would offer the choice; here Right goes on
// to the second game instead. The setting is written before the window is made.
TEST_F(VariationSteps, TheClassicKeysOfferNoChoice) {
    UseClassicKeys();
    TKovWindow& window = StartWithGames(Game("W", Nested) + Game("X", "1. d4 1-0"));
    for (int i = 0; i < 3; ++i) Press(TVirtualKey::Down);
    Press(TVirtualKey::Right);
    EXPECT_FALSE(window.Chooser()->isVisible());
    EXPECT_EQ(window.Cursor().Game(), 2);
}

} // namespace

namespace {

TEST_F(VariationSteps, AClickThreeVariationsDeepGoesThere) {
    TKovWindow& window =
        StartWithGames(Game("W", "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5 (2... Nf6 3. e5))) 2. Nf3 *"));
    // Getting here takes a branch at each level: 1...c5 for e5, 2. c3 for Nf3 and 2...Nf6 for d5.
    // The position is built from 1. e4 and these three, while the bar keeps to the main line and
    // stays at half-move 1.
    Click("Nf6");
    EXPECT_EQ(Label(), "(2...Nf6)");
    EXPECT_EQ(Marked(), "Nf6");
    EXPECT_EQ(PieceOn("f6"), Knight);
    EXPECT_EQ(PieceOn("c3"), Pawn) << "the line it branches off";
    EXPECT_EQ(PieceOn("c5"), Pawn);
    EXPECT_EQ(window.MoveBar()->GetPosition(), 1) << "the bar where the outermost one branches";
    Press(TVirtualKey::Down);
    EXPECT_EQ(Label(), "(3. e5)");
    EXPECT_EQ(Marked(), "e5");
    // The first Nf3 in the text belongs to the variation 1...c5, so the second is needed to reach
    // the main line; the label without brackets confirms it.
    Click("Nf3", 1);
    EXPECT_EQ(Label(), "2. Nf3");
}

} // namespace
