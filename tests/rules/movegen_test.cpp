/*
 * Checks candidate move generation together with making and taking back moves on one shared
 * Position. Each test first sets that position up with InitProgram or SetPosition, and most then
 * list the candidates for the side to move. Moves made with DoMove are undone with the MoveUndo it
 * returned. A candidate may leave its own king capturable, so legality shows only after the move,
 * through KingCapturable. The last test compares the generator for one target square with the full
 * list. Squares run from a1 = 0 to h8 = 63; side 1 is White, side 2 Black.
 */
#include "position_setup.h"
#include "zubmain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The thread's position, which InitProgram, SetPosition and MakeStringMove work on.
Position& position = ThreadPosition();

// The records are copied out of the local array, so the result outlives this call. The side comes
// from position.tomove, so a FEN with Black to move yields Black's candidates.
std::vector<MoveRecord> Candidates() {
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(position.tomove, list);
    return {list, list + count};
}

// Returns a pointer into the caller's vector, which must therefore outlive it, or nullptr when no
// record matches. From and to are enough even for a promotion, because one record stands for all
// four pieces.
const MoveRecord* Find(const std::vector<MoveRecord>& moves, int from, int to) {
    auto it = std::find_if(moves.begin(), moves.end(),
                           [&](const MoveRecord& m) { return m.from == from && m.to == to; });
    return it == moves.end() ? nullptr : &*it;
}

// Castling is stored without real squares: king side has CastleMarker in from and 0 in to, queen
// side the reverse. Swapping the two arguments would look for the other castling.
bool HasKingSideCastling(const std::vector<MoveRecord>& moves) {
    return Find(moves, CastleMarker, 0) != nullptr;
}
bool HasQueenSideCastling(const std::vector<MoveRecord>& moves) {
    return Find(moves, 0, CastleMarker) != nullptr;
}

// Sixteen pawn moves and four knight moves make the 20. Flags of 0 mean that none is marked as a
// capture, promotion or en passant.
TEST(MoveGeneration, StartPositionHasTwentyQuietLegalMoves) {
    InitProgram();
    const auto moves = Candidates();
    ASSERT_EQ(moves.size(), 20u);
    for (const MoveRecord& move : moves) {
        EXPECT_EQ(move.flags, 0);
        // The take-back needs the same side, move and undo record; without it the next candidate
        // would be tried on a changed board.
        const MoveUndo undo = position.DoMove(1, move);
        EXPECT_FALSE(position.KingCapturable(1));
        position.UndoMove(1, move, undo);
    }
}

// The step from e2 = 12 to e4 = 28 passes over 20, which is e3. Black's single step from 52 to 44
// passes over nothing and resets passsquare to -1. Take-backs run in reverse order, and each must
// bring back the value from before its own move: first 20, then -1.
TEST(MoveGeneration, DoublePawnStepSetsPassSquareAndTakeBackRestoresIt) {
    InitProgram();
    const MoveRecord e2e4{12, 28, 0};
    const MoveUndo first = position.DoMove(1, e2e4);
    EXPECT_EQ(position.passsquare, 20);
    const MoveRecord e7e6{52, 44, 0};
    const MoveUndo second = position.DoMove(2, e7e6);
    EXPECT_EQ(position.passsquare, -1);
    position.UndoMove(2, e7e6, second);
    EXPECT_EQ(position.passsquare, 20);
    position.UndoMove(1, e2e4, first);
    EXPECT_EQ(position.passsquare, -1);
}

// The captured pawn stands on d5, not on the target square d6, so making the move must clear a
// third square in both board and color. Taking it back must also restore passsquare, or the same
// capture could not be generated again.
TEST(MoveGeneration, EnPassantCaptureRemovesAndRestoresThePawn) {
    SetPosition("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    const auto moves = Candidates();
    const MoveRecord* capture = Find(moves, Square("e5"), Square("d6"));
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->flags, MoveEnPassant);
    const MoveUndo undo = position.DoMove(1, *capture);
    EXPECT_EQ(position.board[Square("d5")], 0);
    EXPECT_EQ(position.color[Square("d5")], 0);
    EXPECT_EQ(position.board[Square("d6")], 1);
    position.UndoMove(1, *capture, undo);
    EXPECT_EQ(position.board[Square("d5")], 1);
    EXPECT_EQ(position.color[Square("d5")], 2);
    EXPECT_EQ(position.board[Square("d6")], 0);
    EXPECT_EQ(position.passsquare, Square("d6"));
}

// The record names no piece: DoMove puts a queen (5) on the last rank. Flags are bits, so the
// capture on a8 carries both MovePromotion and MoveCapture. The take-back must return a pawn (1)
// to b7, not the queen, and the black rook (4) to a8.
TEST(MoveGeneration, PromotionRecordsAndQueenOnMake) {
    SetPosition("r3k3/1P6/8/8/8/8/8/4K3 w - -");
    const auto moves = Candidates();
    const MoveRecord* push = Find(moves, Square("b7"), Square("b8"));
    const MoveRecord* capture = Find(moves, Square("b7"), Square("a8"));
    ASSERT_NE(push, nullptr);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(push->flags, MovePromotion);
    EXPECT_EQ(capture->flags, MovePromotion | MoveCapture);
    const MoveUndo undo = position.DoMove(1, *capture);
    EXPECT_EQ(position.board[Square("a8")], 5);
    EXPECT_EQ(position.color[Square("a8")], 1);
    position.UndoMove(1, *capture, undo);
    EXPECT_EQ(position.board[Square("b7")], 1);
    EXPECT_EQ(position.board[Square("a8")], 4);
    EXPECT_EQ(position.color[Square("a8")], 2);
}

// Black has a king and a rook, yet piececount[2] is 1 before the capture and 0 after it, because
// the king is not counted.
TEST(MoveGeneration, CaptureAndTakeBackRestoreBoardAndColor) {
    SetPosition("4k3/8/8/3r4/8/2N5/8/4K3 w - -");
    const auto moves = Candidates();
    const MoveRecord* take = Find(moves, Square("c3"), Square("d5"));
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->flags, MoveCapture);
    const MoveUndo undo = position.DoMove(1, *take);
    EXPECT_EQ(position.piececount[2], 0);
    position.UndoMove(1, *take, undo);
    EXPECT_EQ(position.board[Square("d5")], 4);
    EXPECT_EQ(position.color[Square("d5")], 2);
    EXPECT_EQ(position.board[Square("c3")], 2);
    EXPECT_EQ(position.color[Square("c3")], 1);
    EXPECT_EQ(position.piececount[2], 1);
}

// The knight on e2 shields the king on e1 from the rook on e7. A knight move always leaves its
// file, so every knight candidate opens the e-file and exposes the king.
TEST(MoveGeneration, PinnedKnightMovesAreCandidatesButIllegal) {
    SetPosition("4k3/4r3/8/8/8/8/4N3/4K3 w - -");
    for (const MoveRecord& move : Candidates()) {
        if (move.from != Square("e2")) continue;
        const MoveUndo undo = position.DoMove(1, move);
        EXPECT_TRUE(position.KingCapturable(1));
        position.UndoMove(1, move, undo);
    }
}

// The name also becomes the test's name, so it must be unique and free of spaces and punctuation.
struct CastlingCase {
    const char* name;
    const char* fen;
    bool kingSide;
    bool queenSide;
};

// GoogleTest lists the parameterized tests as Cases/Castling, apart from the plain tests below
// that use the suite name Castling.
class Castling : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(Castling, IsGeneratedOnlyWhenAllowed) {
    SetPosition(GetParam().fen);
    const auto moves = Candidates();
    EXPECT_EQ(HasKingSideCastling(moves), GetParam().kingSide);
    EXPECT_EQ(HasQueenSideCastling(moves), GetParam().queenSide);
}

// An attack matters only on squares the king stands on, crosses or reaches: the bishop on g2 hits
// f1 and stops king side, while the bishop on a2 hits only b1, which the rook alone crosses. A
// piece on b1 still blocks queen side. With "-" in the castling field, rooks on their corners are
// not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, Castling,
    ::testing::Values(
        CastlingCase{"BothFree", "4k3/8/8/8/8/8/8/R3K2R w KQ -", true, true},
        CastlingCase{"CrossingSquareAttacked", "4k3/8/8/8/8/8/6b1/R3K2R w KQ -", false, true},
        CastlingCase{"OnlyB1Attacked", "4k3/8/8/8/8/8/b7/R3K2R w KQ -", true, true},
        CastlingCase{"D1Attacked", "3rk3/8/8/8/8/8/8/R3K2R w KQ -", true, false},
        CastlingCase{"KingInCheck", "4k3/8/8/8/8/3n4/8/R3K2R w KQ -", false, false},
        CastlingCase{"KnightOnG1", "4k3/8/8/8/8/8/8/R3K1NR w KQ -", false, true},
        CastlingCase{"KnightOnB1", "4k3/8/8/8/8/8/8/RN2K2R w KQ -", true, false},
        CastlingCase{"EnemyRookInTheCorner", "4k3/8/8/8/8/8/8/r3K2r w KQ -", false, false},
        CastlingCase{"RooksHaveMoved", "4k3/8/8/8/8/8/8/R3K2R w - -", false, false},
        CastlingCase{"BlackBothFree", "r3k2r/8/8/8/8/8/8/4K3 b kq -", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The record is written by hand, so the test does not depend on the generator. Piece codes are not
// negative, so a sum of 0 means that both squares are empty.
TEST(Castling, MakeAndTakeBackMoveKingAndRook) {
    SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    const MoveRecord kingSide{CastleMarker, 0, 0};
    const MoveUndo undo = position.DoMove(1, kingSide);
    EXPECT_EQ(position.board[Square("g1")], 6);
    EXPECT_EQ(position.board[Square("f1")], 4);
    EXPECT_EQ(position.board[Square("e1")] + position.board[Square("h1")], 0);
    // Slot 0 of the piece list belongs to the king and must follow it to g1. The castling itself
    // leaves kingmoves at 0.
    EXPECT_EQ(position.pieces[1][0], Square("g1"));
    EXPECT_EQ(position.kingmoves[1], 0);
    position.UndoMove(1, kingSide, undo);
    EXPECT_EQ(position.board[Square("e1")], 6);
    EXPECT_EQ(position.board[Square("h1")], 4);
    EXPECT_EQ(position.board[Square("g1")] + position.board[Square("f1")], 0);
    EXPECT_EQ(position.rookmoves[1][KingSide], 0);
}

// After these moves f1 and g1 are empty and the king is back on e1, unattacked. Only the count of
// 2 king moves, Ke2 and Ke1, still rules castling out.
TEST(Castling, KingThatMovedAndCameBackMayNotCastle) {
    InitProgram();
    for (const char* text : {"e4", "e5", "Ke2", "Ke7", "Ke1", "Ke8", "Nf3", "Nf6", "Bc4", "Bc5"}) {
        // MakeStringMove may shorten its text in place, so it gets a writable copy instead of the
        // literal.
        char move[8];
        std::snprintf(move, sizeof move, "%s", text);
        ASSERT_EQ(MakeStringMove(move), 1) << text;
    }
    EXPECT_EQ(position.kingmoves[1], 2);
    EXPECT_FALSE(HasKingSideCastling(Candidates()));
}

// The rook goes h1-h3-h1 while knight and bishop clear g1 and f1. The king has not moved, so the
// refusal must come from the rook's own history.
TEST(Castling, RookThatLeftItsCornerAndCameBackMayNotCastle) {
    InitProgram();
    for (const char* text :
         {"h4", "a5", "Rh3", "a4", "Rh1", "a3", "Nf3", "axb2", "e3", "b5", "Be2", "b4"}) {
        char move[8];
        std::snprintf(move, sizeof move, "%s", text);
        ASSERT_EQ(MakeStringMove(move), 1) << text;
    }
    EXPECT_EQ(position.board[Square("h1")], 4);
    EXPECT_EQ(position.kingmoves[1], 0);
    EXPECT_FALSE(HasKingSideCastling(Candidates()));
}

// The rook on h1 after Bxh1 and Rxh1 is the queen's rook: a king that never moved, free
// squares and no attack do not make up for it.
TEST(Castling, AnotherRookOnTheCornerMayNotCastle) {
    // White's king's rook is captured on h1, then the queen's rook travels a1-a3-h3 and recaptures
    // there. The board alone looks ready for castling, so the test also tries the typed move,
    // which must be refused with 0.
    InitProgram();
    for (const char* text : {"g4", "b6", "h4", "Bb7", "Nh3", "e6", "Nf4", "Bxh1", "Bg2", "a6",
                             "a4", "a5", "Ra3", "Nc6", "Rh3", "Nf6", "Rxh1", "Ne4"}) {
        char move[8];
        std::snprintf(move, sizeof move, "%s", text);
        ASSERT_EQ(MakeStringMove(move), 1) << text;
    }
    EXPECT_EQ(position.board[Square("h1")], 4);
    EXPECT_EQ(position.board[Square("f1")] + position.board[Square("g1")], 0);
    EXPECT_EQ(position.kingmoves[1], 0);
    EXPECT_FALSE(HasKingSideCastling(Candidates()));
    char castling[] = "O-O";
    EXPECT_EQ(MakeStringMove(castling), 0);
}

} // namespace

namespace {

using MoveKey = std::tuple<int, int, int>;

// King-side castling has 0 in to and would pass for a move to a1, so it is filtered out by its
// from field. Sorting makes the comparison independent of generation order, while a missing or
// doubled move still shows.
std::vector<MoveKey> Keys(const MoveRecord* moves, int count, int target) {
    std::vector<MoveKey> keys;
    for (int i = 0; i < count; ++i)
        if (moves[i].to == target && moves[i].from != CastleMarker)
            keys.emplace_back(moves[i].from, moves[i].to, moves[i].flags);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Walks every position up to depth and compares the targeted generator with the full one.
void CompareGenerators(int side, int depth) {
    // The full list is copied into all before list is reused for each target. Depth 0 still
    // compares the current position, so depth 2 covers the root and two plies below it.
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(side, list);
    const std::vector<MoveRecord> all(list, list + count);
    for (int target = 0; target < 64; ++target) {
        const int targeted = position.GenMovesTo(side, target, list);
        // A failed ASSERT leaves only this call. It stands before any DoMove here, so the callers
        // still take back their moves and the position stays consistent.
        ASSERT_EQ(Keys(list, targeted, target), Keys(all.data(), count, target))
            << "target " << target;
    }
    if (depth == 0) return;
    for (const MoveRecord& move : all) {
        const MoveUndo undo = position.DoMove(side, move);
        // An illegal candidate is not followed further, but it is taken back like the others.
        if (!position.KingCapturable(side)) CompareGenerators(flipside[side], depth - 1);
        position.UndoMove(side, move, undo);
    }
}

// The empty string stands for the start position; the other FENs add castling, pins, promotions
// and en passant chances.
TEST(MoveGeneration, MovesToASquareAreTheFullListsMovesToIt) {
    for (const char* fen : {"", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
                            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -"}) {
        if (*fen)
            SetPosition(fen);
        else
            InitProgram();
        CompareGenerators(position.tomove, 2);
    }
}

} // namespace
