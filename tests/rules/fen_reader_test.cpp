/*
 * Feeds FEN strings to ReadFen and checks either the fault it names or the position it fills in. A
 * table covers sound strings and the faults of the separate fields, and further tests look at
 * dropped castling rights, at the filled fields and at how rook letters are resolved. A last sweep
 * alters sound strings one character at a time. Most accepted positions also pass through
 * PositionFault, so a string that is read but gives an inconsistent board still fails.
 */
#include "fen_reader.h"
#include "perft.h"
#include "position_image.h"
#include "position_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One string and the fault expected for it, None meaning that it must be read. Chess960 reading is
// off unless a case turns it on.
struct FenCase {
    const char* name;
    const char* fen;
    FenFault fault;
    bool chess960 = false;
};

class FenReading : public ::testing::TestWithParam<FenCase> {};

TEST_P(FenReading, GivesAPositionOrSaysWhyNot) {
    FenPosition read;
    EXPECT_EQ(ReadFen(GetParam().fen, GetParam().chess960, read), GetParam().fault);
    // The position is inspected only where a successful read is expected; after a refusal its
    // content is not relied on.
    if (GetParam().fault == FenFault::None) {
        EXPECT_EQ(PositionFault(read.position), "");
    }
}

constexpr FenFault None = FenFault::None;

// Most faulty cases break one thing in an otherwise readable string. "45" adds up to nine squares,
// while "08" adds up to eight and is still refused, because 0 is no valid digit. A rook on h1
// checking the king on e1 is a fault with Black to move and fine with White to move.
// EnPassantBlocked has a knight on d7, the square the d5 pawn would have had to start from. The
// last argument names each case after its first field.
INSTANTIATE_TEST_SUITE_P(
    Cases, FenReading,
    ::testing::Values(
        FenCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", None},
        FenCase{"BlackToMove", "4k3/8/8/8/8/8/8/4K3 b - - 12 35", None},
        FenCase{"BlanksAround", "  4k3/8/8/8/8/8/8/4K3   w  -  - 0 1 ", None},
        FenCase{"FourFields", "4k3/8/8/8/8/8/8/4K3 w - -", FenFault::FieldCount},
        FenCase{"SevenFields", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 x", FenFault::FieldCount},
        FenCase{"SevenRanks", "4k3/8/8/8/8/8/4K3 w - - 0 1", FenFault::RankCount},
        FenCase{"ShortRank", "4k3/8/8/8/8/8/7/4K3 w - - 0 1", FenFault::RankLength},
        FenCase{"LongRank", "4k3/8/8/8/8/8/8p/4K3 w - - 0 1", FenFault::RankLength},
        FenCase{"NineInARank", "4k3/8/8/8/8/8/45/4K3 w - - 0 1", FenFault::RankLength},
        FenCase{"UnknownLetter", "4k3/8/8/8/8/8/3X4/4K3 w - - 0 1", FenFault::PieceLetter},
        FenCase{"ZeroSquares", "4k3/8/8/8/8/8/08/4K3 w - - 0 1", FenFault::PieceLetter},
        FenCase{"NoSide", "4k3/8/8/8/8/8/8/4K3 x - - 0 1", FenFault::SideToMove},
        FenCase{"CastlingLetter", "4k3/8/8/8/8/8/8/4K2R w X - 0 1", FenFault::CastlingField},
        FenCase{"CastlingTwice", "4k3/8/8/8/8/8/8/4K2R w KK - 0 1", FenFault::CastlingField},
        FenCase{"BadEnPassant", "4k3/8/8/8/8/8/8/4K3 w - e9 0 1", FenFault::EnPassantField},
        FenCase{"ClockNotANumber", "4k3/8/8/8/8/8/8/4K3 w - - x 1", FenFault::MoveCounters},
        FenCase{"MoveNumberZero", "4k3/8/8/8/8/8/8/4K3 w - - 0 0", None},
        FenCase{"NegativeNumber", "4k3/8/8/8/8/8/8/4K3 w - - 0 -3", FenFault::MoveCounters},
        FenCase{"NoBlackKing", "8/8/8/8/8/8/8/4K3 w - - 0 1", FenFault::KingCount},
        FenCase{"TwoWhiteKings", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", FenFault::KingCount},
        FenCase{"SeventeenPieces", "4k3/8/8/8/8/QQQQQQQQ/QQQQQQQQ/4K3 w - - 0 1",
                FenFault::TooManyPieces},
        FenCase{"PawnOnFirstRank", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1", FenFault::PawnOnEndRank},
        FenCase{"PawnOnLastRank", "p3k3/8/8/8/8/8/8/4K3 w - - 0 1", FenFault::PawnOnEndRank},
        FenCase{"OpponentInCheck", "4k3/8/8/8/8/8/8/4K2r b - - 0 1", FenFault::OpponentInCheck},
        FenCase{"MoverInCheck", "4k3/8/8/8/8/8/8/4K2r w - - 0 1", None},
        FenCase{"CastlingSubsets", "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", None},
        FenCase{"ShredderInStandard", "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", None},
        FenCase{"EnPassantAfterPush", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", None},
        FenCase{"EnPassantByWhite", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", None},
        FenCase{"EnPassantNoPawn", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 2", FenFault::EnPassantSquare},
        FenCase{"EnPassantWrongRank", "4k3/8/8/8/3pP3/8/8/4K3 w - d5 0 2",
                FenFault::EnPassantSquare},
        FenCase{"EnPassantBlocked", "4k3/3n4/8/3pP3/8/8/8/4K3 w - d6 0 2",
                FenFault::EnPassantSquare},
        FenCase{"Chess960Shredder", "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w CAca - 0 1",
                None, true},
        FenCase{"Chess960XFen", "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq - 0 1", None,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// A string whose castling field may claim too much, with the rights expected to survive. Files in
// kept follow the notation of the input, whereas mayCastle always uses the four standard letters.
struct CastlingCase {
    const char* fen;
    bool chess960;
    const char* kept;      // the rights kept where some are dropped, "" where none is
    const char* mayCastle; // "K", "Q", "k", "q" for each right the position keeps
};

// A right that no king and rook on their squares can have is dropped and the game is played;
// what no game can continue from stays a bad set-up.
TEST(FenReading, DropsCastlingRightsThatThePiecesCannotHave) {
    // In the eighth row the king stands on b1 with rooks on a1 and c1. D names the knight on d1
    // and is dropped, C is the king side rook, and Black keeps both rights, so "DCca" becomes
    // "Cca" and the position allows "Kkq". In the row before, the same board read as standard
    // chess keeps none, as no king is on its e-file square.
    const CastlingCase cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "", "KQkq"},
        {"rnbq1rk1/pppn1ppp/4p3/3pP3/1b1P4/2NB1N2/PPP2PPP/R1BQK2R w KQq - 0 1", false, "KQ", "KQ"},
        {"1rr3k1/p3ppbp/3pbnp1/7P/qP1BP1P1/5P2/1PPQ4/1NKR1B1R b Kq - 0 1", false, "-", ""},
        {"r3k3/8/8/8/8/8/8/R3K3 w K - 0 1", false, "-", ""},
        {"r3k2r/8/8/8/8/8/8/R2K3R w Qk - 0 1", false, "k", "k"},
        {"4k3/8/8/8/8/8/8/R3K1R1 w KQ - 0 1", false, "Q", "Q"},
        {"rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq - 0 1", false, "-", ""},
        {"rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w DCca - 0 1", true, "Cca", "Kkq"},
        {"rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w B - 0 1", true, "-", ""},
    };
    for (const CastlingCase& test : cases) {
        FenPosition read;
        ASSERT_EQ(ReadFen(test.fen, test.chess960, read), FenFault::None) << test.fen;
        EXPECT_EQ(read.castlingKept, test.kept) << test.fen;
        // What was written and what was kept are filled in together: both are set when a right was
        // dropped, and neither is otherwise.
        EXPECT_EQ(read.castlingWritten.empty(), std::string(test.kept).empty()) << test.fen;
        const std::string may = test.mayCastle;
        // The order must match the letters of "KQkq", because the loop uses one index for both:
        // entry 2 is Black's king side, letter k.
        const std::pair<int, CastleSide> rights[] = {
            {1, KingSide}, {1, QueenSide}, {2, KingSide}, {2, QueenSide}};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(read.position.MayCastle(rights[i].first, rights[i].second),
                      may.find("KQkq"[i]) != std::string::npos)
                << test.fen << " "
                << "KQkq"[i];
        EXPECT_EQ(PositionFault(read.position), "") << test.fen;
    }
    // Still refused: no king, a pawn on the first rank, the side not to move in check, a right
    // named twice.
    for (const char* bad :
         {"r3k2r/8/8/8/8/8/8/R6R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/P3K2R w KQkq - 0 1",
          "r3k2r/8/8/8/8/8/8/R3K2q b KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KKq - 0 1"}) {
        FenPosition read;
        // Any fault will do; which one is reported is left open here.
        EXPECT_NE(ReadFen(bad, false, read), FenFault::None) << bad;
    }
}

TEST(FenReading, FillsEveryField) {
    FenPosition read;
    // White keeps only the king side and Black only the queen side, so mixing up sides or wings
    // would show. The clock and the move number differ for the same reason.
    ASSERT_EQ(ReadFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 7 35", false, read), FenFault::None);
    const Position& position = read.position;
    // Piece code 1 is a pawn and 4 a rook; colour 1 is White and 2 is Black.
    EXPECT_EQ(position.board[Square("e5")], 1);
    EXPECT_EQ(position.color[Square("d5")], 2);
    EXPECT_EQ(position.board[Square("h8")], 4);
    EXPECT_EQ(position.tomove, 1);
    EXPECT_EQ(position.opponent, 2);
    // The square recorded is the one passed over, d6, and not d5 where the pushed pawn stands.
    EXPECT_EQ(position.passsquare, Square("d6"));
    EXPECT_TRUE(position.MayCastle(1, KingSide));
    EXPECT_FALSE(position.MayCastle(1, QueenSide));
    EXPECT_FALSE(position.MayCastle(2, KingSide));
    EXPECT_TRUE(position.MayCastle(2, QueenSide));
    EXPECT_EQ(read.halfMoveClock, 7);
    EXPECT_EQ(read.fullMoveNumber, 35);
    // Move 0, as puzzle collections write it, is the first move.
    ASSERT_EQ(ReadFen("4k3/8/8/8/8/8/8/4K3 b - - 0 0", false, read), FenFault::None);
    // The same FenPosition held 35 from the first read, so this also shows that a second read
    // overwrites the number.
    EXPECT_EQ(read.fullMoveNumber, 1);
}

TEST(FenReading, XFenNamesTheOutermostRookAndFilesNameAnyRook) {
    FenPosition read;
    // Two White rooks on the king side: K is the one on h1, G the one on g1.
    ASSERT_EQ(ReadFen("4k3/8/8/8/8/8/8/1K4RR w K - 0 1", true, read), FenFault::None);
    // The castling rook is looked up by colour and then by wing, and holds the square the rook
    // starts from.
    EXPECT_EQ(read.position.castlingrook[1][KingSide], Square("h1"));
    ASSERT_EQ(ReadFen("4k3/8/8/8/8/8/8/1K4RR w G - 0 1", true, read), FenFault::None);
    EXPECT_EQ(read.position.castlingrook[1][KingSide], Square("g1"));
    // A wing without a right holds -1, so the value must not be used as a square before that is
    // ruled out.
    EXPECT_EQ(read.position.castlingrook[1][QueenSide], -1);
}

} // namespace

namespace {

// Every FEN one character away from a sound one is read or refused, and what is read is a
// position the rules can play on.
TEST(FenReading, NearMissesAreReadSoundlyOrRefused) {
    const std::string sound[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2",
        "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w CAca - 0 1",
    };
    // Besides pieces and digits the set has the blank and the slash, which split or join fields
    // and ranks, and 0 and 9, which no rank accepts. A replacement can equal the character it
    // replaces, so the sound strings themselves are tried as well.
    const std::string replacements = "pnbrqkPNBRQK12345678/ -wbKQkqACHacehx09";
    int read = 0, refused = 0;
    for (const std::string& fen : sound) {
        for (size_t at = 0; at < fen.size(); ++at) {
            for (const char c : replacements) {
                std::string near = fen;
                near[at] = c;
                // Each string is read under both rule sets, since castling letters that suit one
                // may be dropped or refused by the other.
                for (const bool chess960 : {false, true}) {
                    // A fresh object for each attempt keeps a refused read from leaving anything
                    // behind for the next one.
                    FenPosition position;
                    if (ReadFen(near, chess960, position) != FenFault::None) {
                        ++refused;
                        continue;
                    }
                    ++read;
                    // Stops the test at the first unsound position, before Perft plays moves on
                    // it; the altered string is printed to reproduce the failure.
                    ASSERT_EQ(PositionFault(position.position), "") << near;
                    // The node count is not compared. Walking two half-moves deep is the check, as
                    // it makes the rules generate, play and take back moves on whatever was read.
                    Perft(position.position, 2, true);
                }
            }
        }
    }
    // Guards the sweep itself: if nearly everything were refused, or nearly everything read, the
    // loop would pass without having tested much.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 100);
}

} // namespace
