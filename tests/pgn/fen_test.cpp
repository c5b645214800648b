// The FEN of the position the replay reaches: placement, side, castling, en passant square
// and both counters.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fen_writer.h"
#include "gamestart.h"
#include "pape.h"
#include "tagsection.h"

namespace {

std::vector<std::string> Moves(const std::string& moves) {
    std::istringstream in(moves);
    std::vector<std::string> list;
    for (std::string move; in >> move;) list.push_back(move);
    return list;
}

// Numbered movetext from moves in standard algebraic notation, with a result.
std::string Movetext(const std::string& moves) {
    std::string text;
    int k = 0;
    for (const std::string& move : Moves(moves)) {
        // Odd half-moves are White's and get the number: k = 1 gives "1. " and k = 3 gives "2. ",
        // so "e4 e5 Nf3" becomes "1. e4 e5 2. Nf3 *".
        if (++k % 2 == 1) text += std::to_string((k + 1) / 2) + ". ";
        text += move + ' ';
    }
    return text + '*';
}

// Replays to the position after halfMove half-moves, 0 being the start, and writes it with the
// engine's own counters. A failed replay is reported but does not stop the test, so the FEN
// comparison still follows.
std::string FenAfter(ParseAndPlayEngine& engine, int halfMove) {
    EXPECT_EQ(engine.SetPositionToMove(halfMove), 0) << "half-move " << halfMove;
    return WriteFen(engine.GetPosition(), engine.GetHalfMoveClock(), engine.GetFullMoveNumber());
}

// Expected FENs from chess.js 1.x, whose en passant field is set only where a pawn can take;
// here, as in the PGN standard, the square passed over follows every two-square advance.
struct FenCase {
    const char* what;
    // Separated by spaces and without move numbers, which Movetext adds.
    const char* moves;
    std::vector<const char*> fens; // after each half-move, or only after the last
};

// The castling field depends on what has moved, not just on where pieces stand: the kings that
// went home are back beside unmoved rooks, yet the field is "-". A rook taken in its corner costs
// only the right on that side, so K and k go while Qq stays. In the first case the pawn move d3
// sets the clock to 0 and Black's castling makes it 1.
const FenCase cases[] = {
    {"castling on both king sides",
     "e4 e5 Nf3 Nc6 Bc4 Bc5 O-O Nf6 d3 O-O",
     {"r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQ1RK1 w - - 1 6"}},
    {"castling on both queen sides",
     "d4 d5 Nc3 Nc6 Bf4 Bf5 Qd2 Qd7 O-O-O O-O-O",
     {"2kr1bnr/pppqpppp/2n5/3p1b2/3P1B2/2N5/PPPQPPPP/2KR1BNR w - - 8 6"}},
    {"kings that went back home",
     "e4 e5 Ke2 Ke7 Ke1 Ke8",
     {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w - - 4 4"}},
    {"rooks taken in their corners",
     "b3 b6 Bb2 Bb7 Bxg7 Bxg2 Bxh8 Bxh1",
     {"rn1qkbnB/p1pppp1p/1p6/8/8/1P6/P1PPPP1P/RN1QKBNb w Qq - 0 5"}},
    {"quiet moves count up the clock",
     "Nf3 Nf6 Ng1 Ng8 Nf3",
     {"rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 5 3"}},
    {"en passant, with and without a pawn to take",
     "e4 a6 e5 d5 exd6 c5",
     {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
      "rnbqkbnr/1ppppppp/p7/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
      "rnbqkbnr/1ppppppp/p7/4P3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2",
      "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
      "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3",
      "rnbqkbnr/1p2pppp/p2P4/2p5/8/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 4"}},
    {"a promotion to a knight that takes a rook",
     "h4 g5 hxg5 h6 gxh6 Nf6 h7 Rg8 hxg8=N Ne4",
     {"rnbqkbnr/pppppppp/8/8/7P/8/PPPPPPP1/RNBQKBNR b KQkq h3 0 1",
      "rnbqkbnr/pppppp1p/8/6p1/7P/8/PPPPPPP1/RNBQKBNR w KQkq g6 0 2",
      "rnbqkbnr/pppppp1p/8/6P1/8/8/PPPPPPP1/RNBQKBNR b KQkq - 0 2",
      "rnbqkbnr/pppppp2/7p/6P1/8/8/PPPPPPP1/RNBQKBNR w KQkq - 0 3",
      "rnbqkbnr/pppppp2/7P/8/8/8/PPPPPPP1/RNBQKBNR b KQkq - 0 3",
      "rnbqkb1r/pppppp2/5n1P/8/8/8/PPPPPPP1/RNBQKBNR w KQkq - 1 4",
      "rnbqkb1r/pppppp1P/5n2/8/8/8/PPPPPPP1/RNBQKBNR b KQkq - 0 4",
      "rnbqkbr1/pppppp1P/5n2/8/8/8/PPPPPPP1/RNBQKBNR w KQq - 1 5",
      "rnbqkbN1/pppppp2/5n2/8/8/8/PPPPPPP1/RNBQKBNR b KQq - 0 5",
      "rnbqkbN1/pppppp2/8/8/4n3/8/PPPPPPP1/RNBQKBNR w KQq - 1 6"}},
};

TEST(Fen, TheStartPosition) {
    ParseAndPlayEngine engine;
    // A named string keeps the characters alive for the replay calls that come after Reset.
    const std::string movetext = Movetext("e4");
    engine.Reset(movetext.c_str());
    EXPECT_EQ(FenAfter(engine, 0), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

TEST(Fen, AgreesWithAnIndependentLibrary) {
    for (const FenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParseAndPlayEngine engine;
        const std::string movetext = Movetext(c.moves);
        engine.Reset(movetext.c_str());
        const int halfMoves = static_cast<int>(Moves(c.moves).size());
        // Lines the list up with the end of the game: ten half-moves with one FEN start at 10,
        // while the en passant case has six of each and starts at 1.
        const int first = halfMoves - static_cast<int>(c.fens.size()) + 1;
        for (int k = first; k <= halfMoves; ++k) {
            EXPECT_EQ(FenAfter(engine, k), c.fens[static_cast<size_t>(k - first)]) << "after " << k;
        }
    }
}

TEST(Fen, FromASetUpPositionCountsOnFromItsCounters) {
    const std::string game =
        "[SetUp \"1\"]\n"
        "[FEN \"r3k2r/1pp2ppp/p1n5/3p4/3P4/2N5/PPP2PPP/R3K2R b KQkq - 3 35\"]\n\n"
        "35... O-O 36. O-O-O a5 37. g4 a4 38. b4 axb3 *\n";
    // The index is the number of half-moves played, so the first entry is the set-up position
    // itself. Castling raises the clock from 3 to 4 and then 5, a5 resets it, and the move number
    // grows after each Black move, from 35 to 39. The last move takes en passant, so the pawn on
    // b4 disappears although the capture lands on b3.
    const std::vector<const char*> fens = {
        "r3k2r/1pp2ppp/p1n5/3p4/3P4/2N5/PPP2PPP/R3K2R b KQkq - 3 35",
        "r4rk1/1pp2ppp/p1n5/3p4/3P4/2N5/PPP2PPP/R3K2R w KQ - 4 36",
        "r4rk1/1pp2ppp/p1n5/3p4/3P4/2N5/PPP2PPP/2KR3R b - - 5 36",
        "r4rk1/1pp2ppp/2n5/p2p4/3P4/2N5/PPP2PPP/2KR3R w - - 0 37",
        "r4rk1/1pp2ppp/2n5/p2p4/3P2P1/2N5/PPP2P1P/2KR3R b - g3 0 37",
        "r4rk1/1pp2ppp/2n5/3p4/p2P2P1/2N5/PPP2P1P/2KR3R w - - 0 38",
        "r4rk1/1pp2ppp/2n5/3p4/pP1P2P1/2N5/P1P2P1P/2KR3R b - b3 0 38",
        "r4rk1/1pp2ppp/2n5/3p4/3P2P1/1pN5/P1P2P1P/2KR3R w - - 0 39",
    };
    ParseAndPlayEngine engine;
    // The scan's result is used as the offset of the movetext, and the start position is read
    // separately from the tags.
    engine.Reset(game.c_str() + ScanTagSection(game), ReadGameStart(game));
    for (int k = 0; k < int(fens.size()); ++k)
        EXPECT_EQ(FenAfter(engine, k), fens[size_t(k)]) << "after " << k;
}

// After half-move 5 the clock is 0, because e4 moved a pawn, but after half-move 2 it is 2. That
// cannot be found by counting down from the later position, so counters carried over from it would
// show here.
TEST(Fen, GoingBackStartsTheCountersAgain) {
    ParseAndPlayEngine engine;
    const std::string movetext = Movetext("Nf3 Nf6 Ng1 Ng8 e4");
    engine.Reset(movetext.c_str());
    EXPECT_EQ(FenAfter(engine, 5), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3");
    EXPECT_EQ(FenAfter(engine, 2), "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2");
}

TEST(Fen, AMoveThatCannotBeMadeLeavesThePositionBeforeIt) {
    ParseAndPlayEngine engine;
    const std::string movetext = "1. e4 e5 2. Ke3 Nc6 *";
    engine.Reset(movetext.c_str());
    // Ke3 is the third half-move, and the king on e1 cannot reach that square. The request for
    // half-move 4 therefore returns 3 instead of the 0 of a full replay. FenAfter expects that 0,
    // so the FEN is written directly here.
    EXPECT_EQ(engine.SetPositionToMove(4), 3);
    // This is the position after 1. e4 e5, with White still to move. The en passant square e6 and
    // the counters 0 and 2 show that the failed move changed none of them.
    EXPECT_EQ(WriteFen(engine.GetPosition(), engine.GetHalfMoveClock(), engine.GetFullMoveNumber()),
              "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
}

} // namespace
