// Chess960 castling: king and rook land on the usual squares from wherever they start, on the
// viewer's position and on the check's board alike.
#include "fen_reader.h"
#include "position_image.h"
#include "position_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One castling attempt. The result is what MakeStringMove returns, 1 for a move played and 0 for a
// refusal; refused cases leave king and rook null, and the test returns before it would read them.
struct CastlingCase {
    const char* name;
    const char* fen;
    const char* text;
    int result;
    const char* king = nullptr; // where king and rook stand afterwards
    const char* rook = nullptr;
};

class Chess960Castling : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(Chess960Castling, FollowsTheRulesAndTakesBackExactly) {
    const CastlingCase& test = GetParam();
    FenPosition read;
    ASSERT_EQ(ReadFen(test.fen, true, read), FenFault::None);
    Position& position = read.position;
    // Taken before anything is played, this image is the yardstick both for a refused move and for
    // a castling taken back.
    const PositionImage before = PositionImage::Of(position);
    const Position start = position;
    CheckBoard checked(start);
    ASSERT_EQ(checked.MakeStringMove(test.text), test.result);
    // MakeStringMove on the position takes a mutable buffer, so the literal is copied into a
    // string first.
    std::string text = test.text;
    ASSERT_EQ(position.MakeStringMove(text.data()), test.result);
    EXPECT_TRUE(SameSquares(checked, position));
    if (test.result == 0) {
        EXPECT_TRUE(PositionImage::Of(position) == before);
        return;
    }
    EXPECT_EQ(PositionFault(position), "");
    // The side is taken from the image made before the move, since it is the castling side whose
    // rights must be gone, on both wings.
    EXPECT_FALSE(position.MayCastle(before.tomove, KingSide) ||
                 position.MayCastle(before.tomove, QueenSide))
        << "a king castles once";
    // Piece code 6 is the king and 4 the rook.
    EXPECT_EQ(position.board[Square(test.king)], 6);
    EXPECT_EQ(position.board[Square(test.rook)], 4);
    EXPECT_EQ(position.color[Square(test.rook)], before.tomove);
    // Counts occupied squares. King and rook may land on each other's squares, as in
    // KingAndRookSwap, where the rook goes from c1 to d1 and the king from d1 to c1; clearing a
    // square after filling it would leave two pieces of three.
    auto pieces = [](const auto& color) {
        int count = 0;
        for (int sq = 0; sq < 64; ++sq) count += color[sq] != 0;
        return count;
    };
    EXPECT_EQ(pieces(position.color), pieces(before.color)) << "nothing is lost or doubled";
    // Taking the castling back restores the position it was made in.
    FenPosition again;
    ASSERT_EQ(ReadFen(test.fen, true, again), FenFault::None);
    // The fourth character tells the wings apart: in "O-O-O" it is a dash, in "O-O" it is the
    // terminating null. The marker goes in the first field for the king side and in the second for
    // the queen side.
    const MoveRecord castling =
        test.text[3] == '-' ? MoveRecord{0, CastleMarker, 0} : MoveRecord{CastleMarker, 0, 0};
    const MoveUndo undo = again.position.DoMove(again.position.tomove, castling);
    again.position.UndoMove(again.position.tomove, castling, undo);
    EXPECT_TRUE(PositionImage::Of(again.position) == before);
}

// Blocking and attack are judged separately. In PathAttacked the rook on f8 hits f1, which the
// king crosses from b1 to g1, so castling is refused. In OnlyTheRooksPathAttacked the rook on d8
// hits d1, where only the rook lands while the king goes from b1 to c1, so it is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Chess960Castling,
    ::testing::Values(
        CastlingCase{"KingOnB1QueenSide", "1k6/8/8/8/8/8/8/RK5R w HA - 0 1", "O-O-O", 1, "c1",
                     "d1"},
        CastlingCase{"KingOnB1KingSide", "1k6/8/8/8/8/8/8/RK5R w HA - 0 1", "O-O", 1, "g1", "f1"},
        CastlingCase{"RookNextToTheKing", "1k6/8/8/8/8/8/8/4KR2 w F - 0 1", "0-0", 1, "g1", "f1"},
        CastlingCase{"KingAndRookSwap", "1k6/8/8/8/8/8/8/2RK4 w C - 0 1", "O-O-O", 1, "c1", "d1"},
        CastlingCase{"KingAlreadyOnItsSquare", "1k6/8/8/8/8/8/8/6KR w H - 0 1", "O-O", 1, "g1",
                     "f1"},
        CastlingCase{"KingOnC1QueenSide", "1k6/8/8/8/8/8/8/R1K5 w A - 0 1", "O-O-O", 1, "c1", "d1"},
        CastlingCase{"RookBetweenKingAndItsSquare", "k7/8/8/8/8/8/8/1K1R4 w D - 0 1", "O-O", 1,
                     "g1", "f1"},
        CastlingCase{"APieceInTheWay", "3k4/8/8/8/8/8/8/RK1N3R w HA - 0 1", "O-O", 0},
        CastlingCase{"APieceOnTheRooksSquare", "k7/8/8/8/8/8/8/1KR2B1R w H - 0 1", "O-O", 0},
        CastlingCase{"PathAttacked", "1k3r2/8/8/8/8/8/8/RK5R w HA - 0 1", "O-O", 0},
        CastlingCase{"OnlyTheRooksPathAttacked", "1k1r4/8/8/8/8/8/8/RK5R w HA - 0 1", "O-O-O", 1,
                     "c1", "d1"},
        CastlingCase{"InCheck", "1r2k3/8/8/8/8/8/8/RK5R w HA - 0 1", "O-O", 0},
        CastlingCase{"NoRight", "1k6/8/8/8/8/8/8/RK5R w A - 0 1", "O-O", 0},
        CastlingCase{"BlackOnG8", "5rkr/8/8/8/8/8/8/K7 b hf - 0 1", "O-O-O", 1, "c8", "d8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Chess960Castling, ARookThatMovedAndCameBackMayNotCastle) {
    FenPosition read;
    ASSERT_EQ(ReadFen("1k5r/8/8/8/8/8/8/RK5R w HAh - 0 1", true, read), FenFault::None);
    Position& position = read.position;
    const Position start = position;
    CheckBoard checked(start);
    // These four half-moves bring every piece back to its starting square, so the board looks
    // unchanged and only the remembered rights can tell that the h1 rook has moved.
    for (const char* text : {"Rh2", "Kc8", "Rh1", "Kb8"}) {
        std::string move = text;
        ASSERT_EQ(position.MakeStringMove(move.data()), 1) << text;
        ASSERT_EQ(checked.MakeStringMove(text), 1) << text;
    }
    std::string kingSide = "O-O", queenSide = "O-O-O";
    EXPECT_EQ(position.MakeStringMove(kingSide.data()), 0);
    EXPECT_EQ(checked.MakeStringMove(kingSide), 0);
    // The refusal must leave both boards as they were, because queen side castling is tried on
    // them next. The a1 rook has not moved, so that right still stands.
    EXPECT_EQ(checked.MakeStringMove(queenSide), 1);
    EXPECT_EQ(position.MakeStringMove(queenSide.data()), 1);
    EXPECT_FALSE(position.MayCastle(1, KingSide));
}

} // namespace
