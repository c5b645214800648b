// The engine's moves made through the rules and written in SAN, castling of both kinds too.
#include "engine_test_support.h"
#include "fen_writer.h"
#include "uci_moves.h"

#include <gtest/gtest.h>

namespace {

constexpr char Start[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct LineCase {
    const char* fen;
    bool chess960;
    const char* moves;
    const char* san; // nullptr: the line does not play
};

TEST(EngineLine, IsWrittenInSanWithMoveNumbers) {
    const LineCase cases[] = {
        {Start, false, "e2e4 e7e5 g1f3", "1. e4 e5 2. Nf3"},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12", false, "e7e5 g1f3 b8c6",
         "12... e5 13. Nf3 Nc6"},
        {Start, false, "f2f3 e7e5 g2g4 d8h4", "1. f3 e5 2. g4 Qh4#"},
        // Castling in the usual notation and as the king taking its rook.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 20", false, "e1g1 e8c8", "20. O-O O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 20", false, "e1a1 e8h8", "20. O-O-O O-O"},
        // Chess960: the king onto its rook castles; a step onto g1 is a king's move, and two
        // steps are none.
        {"4rkr1/4p1p1/8/8/8/8/8/5K1R w K - 0 1", true, "f1h1", "1. O-O#"},
        {"4rkr1/4p1p1/8/8/8/8/8/5K1R w K - 0 1", true, "f1g1", "1. Kg1"},
        {"1r2k3/8/8/8/8/8/8/1RK5 w Bb - 0 9", true, "c1b1", "9. O-O-O"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", true, "e1g1", nullptr},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", true, "e1h1", "1. O-O"},
        // Promotions, en passant, captures.
        {"3q3k/4P3/8/8/8/8/8/K7 w - - 0 40", false, "e7e8n", "40. e8=N"},
        {"3q3k/4P3/8/8/8/8/8/K7 w - - 0 40", false, "e7d8q", "40. exd8=Q+"},
        {"k7/8/8/3pP3/8/8/8/7K w - d6 0 30", false, "e5d6", "30. exd6"},
        // Which piece moves is named as far as needed.
        {"k7/8/8/8/8/8/8/1N3NK1 w - - 0 5", false, "b1d2", "5. Nbd2"},
        {"7k/8/8/8/8/R7/8/R5K1 w - - 0 5", false, "a1a2", "5. R1a2"},
        {"1k6/8/8/8/7Q/8/8/4Q1KQ w - - 0 5", false, "h4e1", nullptr},
        {"6k1/8/8/8/8/Q7/8/Q1Q4K w - - 0 5", false, "a1c3", "5. Qa1c3"},
        // What cannot be played here.
        {Start, false, "e2e5", nullptr},
        {Start, false, "e1g1", nullptr},
        {"3q3k/4P3/8/8/8/8/8/K7 w - - 0 40", false, "e7e8", nullptr},
        {Start, false, "e2e4 e2e4", nullptr},
        {Start, false, "0000", nullptr},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " / " + c.moves);
        const auto line = PlayEngineLine(FromFen(c.fen, c.chess960), c.chess960,
                                         QString::fromLatin1(c.moves).split(u' '));
        ASSERT_EQ(line.has_value(), c.san != nullptr);
        if (line) {
            EXPECT_EQ(NumberedLine(*line), QString::fromLatin1(c.san));
        }
    }
}

TEST(EngineLine, EachMoveKnowsItsSquaresAndThePositionAfterIt) {
    const auto line = PlayEngineLine(FromFen(Start), false, {"g1f3", "g8f6", "g2g3", "g7g6", "f1g2",
                                                             "f8g7", "e1g1"});
    ASSERT_TRUE(line);
    const PlayedMove& castling = line->back();
    EXPECT_EQ(castling.from, 4); // the king's squares, e1 to g1
    EXPECT_EQ(castling.to, 6);
    EXPECT_EQ(WriteFen(castling.after.position, castling.after.halfMoveClock, castling.after.fullMoveNumber),
              "rnbqk2r/ppppppbp/5np1/8/8/5NP1/PPPPPPBP/RNBQ1RK1 b kq - 3 4");
    EXPECT_EQ(line->front().after.halfMoveClock, 1);
}

TEST(GameEnd, CheckmateAndStalemateAreKnownWithoutAnEngine) {
    EXPECT_EQ(GameEndOf(FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3").position),
              GameEnd::Checkmate);
    EXPECT_EQ(GameEndOf(FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1").position), GameEnd::Stalemate);
    EXPECT_EQ(GameEndOf(FromFen("7k/8/4Q3/8/8/8/8/6K1 b - - 0 1").position), GameEnd::None);
    EXPECT_EQ(GameEndOf(FromFen(Start).position), GameEnd::None);
}

} // namespace
