// The half-move at which a game's first error is seen on the board.
#include "error_half_move.h"

#include <string>

#include <gtest/gtest.h>

#include "gamecheck.h"
#include "pape.h"

namespace {

TEST(ErrorHalfMove, StandsWhereTheReplayStopsAtTheFault) {
    const struct {
        std::string movetext;
        std::string message;
        // Counted from 1 over both sides: from the standard start White's move n is 2n - 1 and
        // Black's is 2n, so White's move 4 gives 7. A missing result gives the last move made.
        int halfMove;
    } cases[] = {
        {"1. e4 e5 2. Ke3 1-0", "White's move 2 illegal", 3},
        {"1. e4 e4 1-0", "Black's move 1 illegal", 2},
        {"1. e4 {a comment} e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxf7 *", "White's move 4 illegal", 7},
        {"1. e4 e5 3. Nf3 1-0", "Bad move number at move 1", 3},
        {"1. e4 1-0 e5", "Moves after game over at move 1", 2}, // at the result
        {"1. e4 e5 2. Nf3", "No game result at move 2", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movetext);
        const GameError error = CheckGame(c.movetext, StandardStart());
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(ErrorHalfMove(c.movetext, StandardStart(), error), c.halfMove);
    }
}

TEST(ErrorHalfMove, AMoveThatCannotBeMadeIsWhereTheReplayStops) {
    // The FEN gives Black the move at number 30, which the movetext's first number has to match.
    const GameStart start = ReadGameStart(
        "[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 30\"]\n\n30... Kd7 31. O-O Ke6 32. Kf3 *\n");
    const std::string movetext = "30... Kd7 31. O-O Ke6 32. Kf3 *";
    const GameError error = CheckGame(movetext, start);
    ASSERT_EQ(error.message, "White's move 32 illegal");
    const int halfMove = ErrorHalfMove(movetext, start, error);
    ParseAndPlayEngine engine;
    engine.Reset(movetext, start);
    // SetPositionToMove returns 0 when it reaches the position, otherwise the half-move that could
    // not be made. Castling put the king on g1, so Kf3 fails, while the position just before it
    // can still be reached.
    EXPECT_EQ(engine.SetPositionToMove(halfMove), halfMove);
    EXPECT_EQ(engine.SetPositionToMove(halfMove - 1), 0);
}

} // namespace
