// The viewer on games from a set-up position, with a set-up that cannot be read, and of a
// variant that is not shown.
#include <string>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "viewer_fixture.h"

namespace {

// Square numbers run from a1 = 0 along each rank: rank index times 8 plus file index, so d2 is 1 *
// 8 + 3 = 11 and e8 is 7 * 8 + 4 = 60.
constexpr int d2 = 11, e2 = 12, e4 = 28, e8 = 60;

// The tags must end with their own line break; the one added here then makes the blank line that
// parts them from the moves.
std::string SetUpGame(const std::string& tags, const std::string& movetext) {
    return "[Event \"Study\"]\n" + tags + "\n" + movetext + "\n\n";
}

// Black moves first, at move 35, so half-move 1 is 35... Kd7 and half-move 2 is 36. e4: odd
// half-moves are Black's in this game.
const std::string Endgame = SetUpGame("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 35\"]\n",
                                      "35... Kd7 36. e4 Ke6 37. Kf2 *");

class SetUpView : public ViewerTest {
  protected:
    void DragMoveBar(int position) {
        SimulateScroll(*Window().MoveBar(), TScrollAction::Thumb, position);
    }
    // Looks at one pixel, 24 to the right and 24 down from the square's corner, and takes any
    // colour but the bare square's for a piece. The two greys must therefore match those the board
    // is painted with, or empty squares would count as occupied.
    bool ShowsPieceOn(int square) {
        const TRect r = SquareRect(square, Window().Cursor().Reversed());
        // Rank and file indexes add up to an even number on dark squares: a1 gives 0 and d2 gives
        // 4, while e8 gives 11 and is light.
        const bool dark = (square / 8 + square % 8) % 2 == 0;
        const TColor empty = dark ? TColor{128, 128, 128} : TColor{192, 192, 192};
        return Window().GetClientPixels().At(r.left + 24, r.top + 24) != empty;
    }
};

TEST_F(SetUpView, ASetUpGameStartsFromItsFenAndCountsItsMovesFromThere) {
    TKovWindow& window = StartWithGames(Endgame + Game("Next", "1. e4 e5 2. Nf3 *"));
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
    EXPECT_EQ(window.MoveBar()->GetRangeMax(), 4);
    EXPECT_TRUE(ShowsPieceOn(e8));
    EXPECT_TRUE(ShowsPieceOn(e2));
    EXPECT_FALSE(ShowsPieceOn(d2)) << "not the standard start";

    const struct {
        int index;
        const char* label;
    } steps[] = {{1, "35...Kd7"}, {2, "36. e4"}, {4, "37. Kf2"}, {3, "36...Ke6"}};
    // The last two steps go from 4 back to 3, which leaves the pawn on e4 for the checks below.
    for (const auto& step : steps) {
        DragMoveBar(step.index);
        EXPECT_EQ(window.MoveLabel()->GetText(), step.label);
    }
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[e4], 1);
    EXPECT_TRUE(ShowsPieceOn(e4));

    // The t key takes the bar one half-move back, from 3 to 2.
    SimulateKeyPress(window, {TVirtualKey::None, 't', false, false, false});
    EXPECT_EQ(window.MoveBar()->GetPosition(), 2);
    EXPECT_EQ(window.MoveLabel()->GetText(), "36. e4");

    // Next Game keeps the second half-move, of any game, and comes back round to this one.
    SimulateClick(*window.NextGameButton());
    // The bar's position is kept, not the move number: half-move 2 is Black's first move here and
    // White's move 36 in the set-up game.
    EXPECT_EQ(window.MoveLabel()->GetText(), "1...e5");
    SimulateClick(*window.NextGameButton());
    EXPECT_EQ(window.MoveBar()->GetPosition(), 2);
    EXPECT_EQ(window.MoveLabel()->GetText(), "36. e4");
}

TEST_F(SetUpView, GamesThatAreNotReplayedShowTheirTextWithAnEmptyMoveBar) {
    // The first FEN ends after the en passant field, without its two counters. The second game has
    // no FEN, only a variant with a piece drop among its moves.
    const std::string games =
        SetUpGame("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - -\"]\n", "35... Kd7 *") +
        SetUpGame("[Variant \"Crazyhouse\"]\n", "1. e4 d5 2. exd5 Qxd5 3. N@f3 *");
    TKovWindow& window = StartWithGames(games);
    EXPECT_EQ(window.MoveLabel()->GetText(), "Set-up position cannot be read");
    EXPECT_EQ(window.MoveBar()->GetRangeMax(), 0);
    EXPECT_TRUE(StartsWith(ScoreText(window), "35... Kd7 *")) << ScoreText(window);
    EXPECT_NE(window.HeaderText()->GetText().find("FEN"), std::string::npos);
    // An unreadable set-up leaves the board bare instead of falling back to the standard start,
    // unlike the variant below.
    for (int square = 0; square < 64; ++square) EXPECT_FALSE(ShowsPieceOn(square)) << square;

    SimulateKeyPress(window, {TVirtualKey::Down, 0, false, true, false});
    EXPECT_EQ(window.MoveLabel()->GetText(), "Variant not shown");
    EXPECT_EQ(window.MoveBar()->GetRangeMax(), 0);
    EXPECT_TRUE(StartsWith(ScoreText(window), "1. e4 d5"));
    EXPECT_TRUE(ShowsPieceOn(d2)) << "the board at the start";
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[d2], 1);
}

TEST_F(SetUpView, FindErrorsUsesTheGamesOwnMoveNumbers) {
    // After the sound first game come a pawn move of three squares, a FEN without its move number,
    // and a variant whose last move would be illegal in ordinary chess.
    const std::string games =
        Endgame + SetUpGame("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 35\"]\n", "35... Kd7 36. e5 *") +
        SetUpGame("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0\"]\n", "35... Kd7 *") +
        SetUpGame("[Variant \"Atomic\"]\n", "1. e4 d5 2. Qh5 Qxd2+ *");
    TKovWindow& window = StartWithGames(games);
    DragMoveBar(2);
    // Queued before the search starts, because the question is put while CMErrors is still
    // running.
    modal.Push(TModalAnswer::Yes());
    window.CMErrors();
    // The report counts from the FEN, so the illegal move is White's 36th, and a bad set-up is
    // reported at move 0. The variant game is left out.
    EXPECT_EQ(GetClipboardText(),
              "Game 2 White's move 36 illegal\r\nGame 3 Bad set-up position at move 0\r\n");
    EXPECT_EQ(window.MoveLabel()->GetText(), "36. e4") << "the game shown stays where it was";
    ExpectAllAnswersUsed();
}

} // namespace
