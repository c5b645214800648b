// Loose spellings are read as the one legal move they can only be; what fits no move or
// several stays refused, and nothing illegal is made.
#include "loose_move_text.h"

#include <gtest/gtest.h>

#include <string>

#include "fen_reader.h"
#include "fen_writer.h"

namespace {

// EXPECT_EQ rather than ASSERT_EQ, since a function that returns a value cannot use gtest's fatal
// form: a FEN that is refused is reported with its text, and the test goes on with whatever read
// holds.
Position Read(const std::string& fen, bool chess960 = false) {
    FenPosition read;
    EXPECT_EQ(ReadFen(fen, chess960, read), FenFault::None) << fen;
    return read.position;
}

// Plays the standard move on a copy, so the caller's position stays as it was. The two counters
// are written as a fixed 0 and 1, so two results are compared by the position alone.
std::string After(const Position& position, const char* standard) {
    Position made = position;
    EXPECT_EQ(made.MakeStringMove(std::string_view(standard)), 1) << standard;
    return WriteFen(made, 0, 1);
}

struct Spelling {
    const char* fen;
    const char* written;
    const char* standard; // the move it must be, in standard notation, or nullptr for a fault
    bool chess960 = false;
};

const char* const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const Promotion = "3r2k1/1P3ppp/8/8/8/8/6PP/6K1 w - - 0 1";
// White's pawn on d5 can take the knight on c6 or, by going to e6, the pawn on e5 in passing, so a
// text must say which of them it means.
const char* const Captures = "r1bqkbnr/pppp1ppp/2n5/3Pp3/8/5N2/PPP1PPPP/RNBQKB1R w KQkq e6 0 4";
const char* const ReadyToCastle =
    "r3k2r/pppq1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 0 1";
// The same squares as in ReadyToCastle, but White has no castling rights left, so e1g1 fits no
// move.
const char* const KingMoved = "r3k2r/pppq1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPQ1PPP/R3K2R w kq - 0 1";
const char* const TwoKnights = "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1";
const char* const Chess960 = "4k3/8/8/8/8/8/8/R3K2R w HA - 0 1";

TEST(LooseMoveText, ReadsTheOneMoveASpellingFits) {
    const Spelling spellings[] = {
        {Promotion, "b8Q", "b8=Q"},
        {Promotion, "b8q", "b8=Q"},
        {Promotion, "bxc8N", nullptr}, // nothing stands on c8
        {"2r3k1/1P3ppp/8/8/8/8/6PP/6K1 w - - 0 1", "bxc8N", "bxc8=N"},
        {"2r3k1/1P3ppp/8/8/8/8/6PP/6K1 w - - 0 1", "b7c8R", "bxc8=R"},
        {Captures, "Ne5", "Nxe5"},
        {Captures, "Nf3e5", "Nxe5"},
        {Captures, "Nf3-e5", "Nxe5"},
        {Captures, "dxe6ep", "dxe6"},
        {Captures, "dxe6e.p.", "dxe6"},
        {Captures, "d5:e6", "dxe6"},
        {Captures, "d:e6", "dxe6"},
        {Captures, "d5xc6", "dxc6"},
        {Captures, "Pd5xc6", "dxc6"},
        {Captures, "Pxc6", "dxc6"},
        {Captures, "dxc6ep", nullptr}, // no en passant capture
        {Start, "e2-e4", "e4"},
        {Start, "e2e4", "e4"},
        {Start, "Pe4", "e4"},
        {Start, "Ng1-f3", "Nf3"},
        {Start, "Ng1f3", "Nf3"},
        {Start, "e2-e5", nullptr},
        {Start, "ee4", nullptr},
        {"4k3/8/8/4p3/4P3/8/8/4K3 w - - 0 1", "e4-e5", nullptr}, // onto a piece
        {ReadyToCastle, "e1g1", "O-O"},
        {ReadyToCastle, "e1c1", "O-O-O"},
        {ReadyToCastle, "Ke1-g1", "O-O"},
        {KingMoved, "e1g1", nullptr},
        {TwoKnights, "Nd2", nullptr}, // two knights reach d2
        {TwoKnights, "Nbd2", "Nbd2"},
        {Promotion, "b8", nullptr}, // a promotion names its piece
        {Promotion, "b8K", nullptr},
        {Chess960, "e1g1", nullptr, true}, // a king's move in Chess960, and no legal one
        {Chess960, "e1g1", "O-O"},
    };
    for (const Spelling& test : spellings) {
        const Position position = Read(test.fen, test.chess960);
        const std::optional<LooseMove> found = FindLooseMove(position, test.written, test.chess960);
        SCOPED_TRACE(std::string(test.fen) + " " + test.written);
        if (!test.standard) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        Position made = position;
        ASSERT_EQ(MakeLooseMove(made, *found), 1);
        // Comparing whole FENs checks the piece promoted to, a pawn taken in passing, the rook's
        // move in castling and the rights left over, not just the target square.
        EXPECT_EQ(WriteFen(made, 0, 1), After(position, test.standard));
    }
}

TEST(LooseMoveText, StandardFormsAreToldFromOthers) {
    for (const char* standard : {"e4", "exd5", "e8=Q", "Nf3", "Nbxd2", "R1e2", "Qh4xe1", "O-O",
                                 "O-O-O", "Nf3+", "e4!?", "Kxh8#"})
        EXPECT_TRUE(IsStandardMoveText(standard)) << standard;
    // Being standard is a matter of form alone, as no position is given: e8 fails for want of a
    // promotion piece, and ed5 for want of the x.
    for (const char* other : {"e2e4", "e2-e4", "Ng1-f3", "exd5ep", "b8Q", "e8", "0-0", "o-o", "ed5",
                              "ed", "Pe4", "e4:d5", "--", "Z0", ""})
        EXPECT_FALSE(IsStandardMoveText(other)) << other;
}

TEST(LooseMoveText, ANullMovePassesOnlyOutOfCheck) {
    EXPECT_TRUE(IsNullMoveText("--"));
    EXPECT_TRUE(IsNullMoveText("Z0"));
    EXPECT_FALSE(IsNullMoveText("-"));
    Position position = Read("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    ASSERT_EQ(MakeNullMove(position), 1);
    // The passing square d6 was set, so the null move has to clear it as well as hand the move to
    // Black.
    EXPECT_EQ(WriteFen(position, 0, 1), "4k3/8/8/3pP3/8/8/8/4K3 b - - 0 1");
    // The rook on a1 checks the king along an empty rank, and passing would leave the king to be
    // taken.
    Position inCheck = Read("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    EXPECT_EQ(MakeNullMove(inCheck), 0);
}

} // namespace
