/*
 * Plays move texts through MakeStringMove on the thread's position and checks the return value,
 * the switch of sides and the piece on the square reached. The tables of cases all run through one
 * parameterized test, which sets up the position, notes it, plays the text and compares. The tests
 * share that one position, so each test that uses it sets it up first. The rest pins down how a
 * text is cut in place, that a refusal keeps the passing square, and which strings algbrGnu leaves
 * in mvstr, with TextSpellsMove held to the same strings.
 */
#include "dsp.h"
#include "move_strings.h"
#include "position_image.h"
#include "position_setup.h"
#include "zubmain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The thread's position, which InitProgram, SetPosition and MakeStringMove work on.
Position& position = ThreadPosition();

int Play(std::string text) {
    return MakeStringMove(text.data());
}

struct TextCase {
    const char* fen; // empty: the start position
    const char* text;
    int result;
    // For castling either the king's or the rook's square may be named: o-o is checked by the
    // rook, piece 4, on f1. Left null, as in the refused cases, it skips the check.
    const char* square = nullptr; // where the moved piece must stand afterwards
    int piece = 0;
};

class MoveText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MoveText, IsAcceptedExactlyWhenOneLegalMoveMatches) {
    const TextCase& test = GetParam();
    if (*test.fen)
        SetPosition(test.fen);
    else
        InitProgram();
    const PositionImage before = PositionImage::Of(position);
    const int16_t mover = position.tomove;
    EXPECT_EQ(Play(test.text), test.result) << test.text;
    // A refused text must leave no trace, even if candidates were tried on the way, and it has no
    // square to look at.
    if (test.result == 0) {
        EXPECT_TRUE(PositionImage::Of(position) == before) << test.text << " changed the position";
        return;
    }
    EXPECT_EQ(position.tomove, flipside[mover]);
    EXPECT_EQ(position.opponent, mover);
    if (test.square) {
        EXPECT_EQ(position.board[Square(test.square)], test.piece) << test.text;
        EXPECT_EQ(position.color[Square(test.square)], mover) << test.text;
    }
}

constexpr const char* Start = "";
constexpr const char* KnightTakes = "4k3/8/8/4r3/2N5/8/8/4K3 w - -";
// No knight goes from c3 to e5. The position serves only the spelling test, as algbrGnu writes
// strings for two squares without asking whether the move is possible.
constexpr const char* KnightOnC3 = "4k3/8/8/4r3/8/2N5/8/4K3 w - -";
constexpr const char* PawnTakes = "4k3/8/8/3r4/4P3/8/8/4K3 w - -";
// Both e4xd5 and e5xd6 are possible, so ed fits two moves, while exd5 and ed6 fit one each.
constexpr const char* TwoPawnTakes = "4k3/8/3n4/3rP3/4P3/8/8/4K3 w - -";
constexpr const char* CastleReady = "4k3/8/8/8/8/8/8/R3K2R w KQ -";
constexpr const char* Promote = "3r1k2/4P3/8/8/8/8/8/K7 w - -";
constexpr const char* TwoKnights = "4k3/8/8/8/8/5N2/8/1N2K3 w - -";
// The bishop on h5 pins the knight on f3 to the king on d1. Nd2 thus fits two candidates but only
// one legal move, the other knight's, and is accepted.
constexpr const char* PinnedKnight = "4k3/8/8/7b/8/5N2/8/1N1K4 w - -";

// An x belongs to captures and a hyphen to quiet moves, so e2xe4 and e4-d5 are refused, yet pawns
// may leave the x out, as in ed5 and even ed. In the last case the knight on d3 gives check, which
// bars castling although the rights are there.
INSTANTIATE_TEST_SUITE_P(
    Spellings, MoveText,
    ::testing::Values(
        TextCase{Start, "e4", 1, "e4", 1}, TextCase{Start, "e2e4", 1, "e4", 1},
        TextCase{Start, "e2-e4", 1, "e4", 1}, TextCase{Start, "e2xe4", 0},
        TextCase{Start, "Pe4", 0}, TextCase{Start, "E4", 0}, TextCase{Start, "e5", 0},
        TextCase{Start, "Nf3", 1, "f3", 2}, TextCase{Start, "N1f3", 1, "f3", 2},
        TextCase{Start, "Ngf3", 1, "f3", 2}, TextCase{Start, "Ng1f3", 1, "f3", 2},
        TextCase{Start, "Ng1-f3", 1, "f3", 2}, TextCase{Start, "g1f3", 1, "f3", 2},
        TextCase{Start, "Ng1xf3", 0}, TextCase{Start, "Nxf3", 0}, TextCase{Start, "nf3", 0},
        TextCase{KnightTakes, "Nxe5", 1, "e5", 2}, TextCase{KnightTakes, "c4e5", 1, "e5", 2},
        TextCase{KnightTakes, "Ne5", 0}, TextCase{PawnTakes, "exd5", 1, "d5", 1},
        TextCase{PawnTakes, "ed5", 1, "d5", 1}, TextCase{PawnTakes, "ed", 1, "d5", 1},
        TextCase{PawnTakes, "e4xd5", 1, "d5", 1}, TextCase{PawnTakes, "e4d5", 1, "d5", 1},
        TextCase{PawnTakes, "xd5", 0}, TextCase{PawnTakes, "e4-d5", 0},
        TextCase{TwoPawnTakes, "ed", 0}, TextCase{TwoPawnTakes, "exd5", 1, "d5", 1},
        TextCase{TwoPawnTakes, "ed6", 1, "d6", 1}, TextCase{CastleReady, "O-O", 1, "g1", 6},
        TextCase{CastleReady, "o-o", 1, "f1", 4}, TextCase{CastleReady, "0-0", 1, "g1", 6},
        TextCase{CastleReady, "O-O-O", 1, "c1", 6}, TextCase{CastleReady, "0-0-0", 1, "d1", 4},
        TextCase{CastleReady, "e1g1", 0}, TextCase{CastleReady, "Kg1", 0},
        TextCase{TwoKnights, "Nd2", 0}, TextCase{TwoKnights, "Nbd2", 1, "d2", 2},
        TextCase{TwoKnights, "Nfd2", 1, "d2", 2}, TextCase{PinnedKnight, "Nd2", 1, "d2", 2},
        TextCase{PinnedKnight, "Nfd2", 0}, TextCase{"4k3/8/8/8/8/8/4r3/4K3 w - -", "Kd2", 0},
        TextCase{"4k3/8/8/8/8/8/4r3/4K3 w - -", "Kxe2", 1, "e2", 6},
        TextCase{"4k3/8/8/8/8/3n4/8/R3K2R w KQ -", "O-O", 0}));

// The letter after = may be in either case, but e8=P and e8=K name pieces no pawn becomes. Nothing
// may be missing either: e8 lacks the piece and e8Q the sign.
INSTANTIATE_TEST_SUITE_P(
    Promotions, MoveText,
    ::testing::Values(TextCase{Promote, "e8=Q", 1, "e8", 5}, TextCase{Promote, "e8=q", 1, "e8", 5},
                      TextCase{Promote, "e8=N", 1, "e8", 2}, TextCase{Promote, "e8=b", 1, "e8", 3},
                      TextCase{Promote, "exd8=R", 1, "d8", 4},
                      TextCase{Promote, "e7d8=Q", 1, "d8", 5}, TextCase{Promote, "e8=P", 0},
                      TextCase{Promote, "e8=K", 0}, TextCase{Promote, "e8=X", 0},
                      TextCase{Promote, "e8=", 0}, TextCase{Promote, "e8", 0},
                      TextCase{Promote, "e8Q", 0}, TextCase{Promote, "e8=Qxyz", 0},
                      TextCase{Promote, "e8=QQ", 0}, TextCase{Promote, "e8=Q+", 1, "e8", 5},
                      TextCase{Promote, "exd8=N#!?", 1, "d8", 2}));

// '=' names a piece on a pawn's move to the last rank only.
INSTANTIATE_TEST_SUITE_P(PromotionSignOnOtherMoves, MoveText,
                         ::testing::Values(TextCase{Start, "e4=Q", 0}, TextCase{Start, "e4=K", 0},
                                           TextCase{Start, "Nf3=Q", 0},
                                           TextCase{Start, "e4=xyz", 0}, TextCase{Start, "e4=", 0},
                                           TextCase{CastleReady, "O-O=Q", 0},
                                           TextCase{Promote, "Ka2=Q", 0}));

// Behind a move only check, mate and punctuation signs, and only in that order.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, MoveText,
    ::testing::Values(TextCase{Start, "e4+", 1, "e4", 1}, TextCase{Start, "e4#", 1, "e4", 1},
                      TextCase{Start, "e4++", 1, "e4", 1}, TextCase{Start, "e4!", 1, "e4", 1},
                      TextCase{Start, "e4?", 1, "e4", 1}, TextCase{Start, "e4!!", 1, "e4", 1},
                      TextCase{Start, "e4??", 1, "e4", 1}, TextCase{Start, "e4!?", 1, "e4", 1},
                      TextCase{Start, "e4?!", 1, "e4", 1}, TextCase{Start, "Nf3+!", 1, "f3", 2},
                      TextCase{CastleReady, "O-O-O#?!", 1, "c1", 6}, TextCase{Start, "e4+++", 0},
                      TextCase{Start, "e4+#", 0}, TextCase{Start, "e4!!!", 0},
                      TextCase{Start, "e4!+", 0}, TextCase{Start, "e4x", 0},
                      TextCase{Start, "e4+x", 0}, TextCase{Start, "e4 ", 0},
                      TextCase{Start, "+", 0}, TextCase{Start, "!e4", 0}));

INSTANTIATE_TEST_SUITE_P(EmptyTexts, MoveText,
                         ::testing::Values(TextCase{Start, "", 0}, TextCase{Start, "=Q", 0},
                                           TextCase{CastleReady, "", 0}));

TEST(MoveTextCut, PromotionSuffixIsCutInPlace) {
    InitProgram();
    // Brings White's pawn to b7, next to the rook on a8. Black's last move has to be written Nbd7,
    // as the knight on f6 reaches d7 too.
    for (const char* text : {"e4", "d5", "exd5", "c6", "dxc6", "Nf6", "cxb7", "Nbd7"})
        ASSERT_EQ(Play(text), 1);
    char move[] = "bxa8=N";
    ASSERT_EQ(MakeStringMove(move), 1);
    EXPECT_STREQ(move, "bxa8");
    EXPECT_EQ(position.board[Square("a8")], 2);
    // A refused text is cut as well, so a caller who still needs it whole must hand over a copy.
    char refused[] = "Qd8=Q";
    EXPECT_EQ(MakeStringMove(refused), 0);
    EXPECT_STREQ(refused, "Qd8");
}

TEST(MoveTextCut, RefusedTextKeepsALaterEnPassantCapture) {
    SetPosition("4kr2/3p4/8/4P3/8/8/8/4K3 b - -");
    ASSERT_EQ(Play("d5"), 1);
    ASSERT_EQ(position.passsquare, Square("d6"));
    // The king's step to f2 meets the rook on f8, so it is refused. Were the passing square lost
    // on the way, the exd6 below would fail.
    EXPECT_EQ(Play("Kf2"), 0); // matched a candidate, then found illegal
    EXPECT_EQ(position.passsquare, Square("d6"));
    EXPECT_EQ(Play("exd6"), 1);
    EXPECT_EQ(position.board[Square("d5")], 0);
}

TEST(MoveStrings, AllSixSpellingsOfTypicalMoves) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
        std::vector<std::string> strings;
    };
    // The strings stand in the order of slots 0 to 5. For the knight from g1 these are both
    // squares, the short form, then the form with the rank, the file and the whole square of
    // origin, and last that form with a hyphen. Pawns leave slot 4 empty, and the knight's capture
    // leaves slot 5 empty.
    const Case cases[] = {
        {Start, "e2", "e4", {"e2e4", "e4", "e4", "", "", "e2-e4"}},
        {PawnTakes, "e4", "d5", {"e4d5", "ed", "ed5", "exd5", "", "e4xd5"}},
        {Start, "g1", "f3", {"g1f3", "Nf3", "N1f3", "Ngf3", "Ng1f3", "Ng1-f3"}},
        {KnightOnC3, "c3", "e5", {"c3e5", "Nxe5", "N3xe5", "Ncxe5", "Nc3xe5", ""}},
        {Promote, "e7", "e8", {"e7e8", "e8", "e8", "", "", "e7-e8"}},
    };
    for (const Case& test : cases) {
        if (*test.fen)
            SetPosition(test.fen);
        else
            InitProgram();
        algbrGnu(position.board, Square(test.from), Square(test.to));
        for (int slot = 0; slot < MoveStringCount; ++slot)
            EXPECT_EQ(mvstr[slot], test.strings[slot]) << test.from << test.to << " slot " << slot;
    }
    // CastleMarker in place of the from square stands for castling on the king's side, in place of
    // the to square for the queen's side; the other square is 0.
    algbrGnu(position.board, CastleMarker, 0);
    EXPECT_STREQ(mvstr[2], "O-O");
    EXPECT_STREQ(mvstr[0], "");
    algbrGnu(position.board, 0, CastleMarker);
    EXPECT_STREQ(mvstr[3], "0-0-0");
}

TEST(MoveStrings, CharToPieceTakesBothCases) {
    const std::string letters = "PNBRQKpnbrqk";
    for (size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(CharToPiece(letters[i]), int(i % 6 + 1));
    for (char other : {' ', 'x', '\0', 'Z', '='}) EXPECT_EQ(CharToPiece(other), 0);
}

} // namespace

namespace {

TEST(MoveStrings, TextSpellsMoveAgreesWithTheWrittenStrings) {
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -"}) {
        SetPosition(fen);
        MoveRecord list[MoveTableSize];
        const int count = position.GenMoveList(position.tomove, list);
        const std::vector<MoveRecord> moves(list, list + count);
        for (const MoveRecord& move : moves) {
            algbrGnu(position.board, move.from, move.to);
            for (const auto& spelling : mvstr) {
                const std::string written = spelling;
                if (written.empty()) continue;
                EXPECT_TRUE(TextSpellsMove(position.board, written, move.from, move.to)) << written;
                // With an x added the text starts with a right spelling but is not one, so a match
                // of the first part alone must not pass.
                EXPECT_FALSE(TextSpellsMove(position.board, written + "x", move.from, move.to))
                    << written;
            }
        }
    }
}

} // namespace
