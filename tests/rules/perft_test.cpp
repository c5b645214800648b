/*
 * Compares perft counts for standard chess and Chess960 with known numbers, which exposes missing,
 * extra or wrongly undone moves. Each case sets up its position from a FEN or through SetStart and
 * is counted to every listed depth, with take-back verification switched on. A wrong count at a
 * small depth narrows the search, because deeper counts build on it.
 */
#include "fen_reader.h"
#include "perft.h"
#include "zubmain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Nodes holds one count per depth, so its length also decides how deep the case goes. Each further
// entry multiplies the running time by roughly the number of moves per position.
struct PerftCase {
    const char* name;
    const char* fen;             // empty: the start position as SetStart sets it up
    std::vector<uint64_t> nodes; // by depth, from 1
    bool chess960 = false;
};

class PerftCounts : public ::testing::TestWithParam<PerftCase> {};

// Depth d is compared with nodes[d - 1]. The position is set up anew for each depth, so one count
// cannot influence the next.
TEST_P(PerftCounts, MatchPublishedNumbersAndTakeBacksRestoreThePosition) {
    const PerftCase& test = GetParam();
    for (size_t depth = 1; depth <= test.nodes.size(); ++depth) {
        FenPosition read;
        // A FEN that cannot be read ends the test here, before anything is counted. GoogleTest's
        // macros are written to work in an if without braces, so the else belongs to this if.
        if (*test.fen)
            ASSERT_EQ(ReadFen(test.fen, test.chess960, read), FenFault::None);
        else
            read.position.SetStart();
        // A plain EXPECT lets the deeper counts run after a mismatch, which shows where the
        // numbers begin to differ.
        EXPECT_EQ(Perft(read.position, static_cast<int>(depth), true), test.nodes[depth - 1])
            << "depth " << depth;
    }
}

// The start position has 20 moves and 20 replies to each, hence 400 at depth 2. In Promotions
// White's king on g1 is in check from the bishop on b6, so only 6 moves are legal at depth 1. Case
// names become test names and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Published, PerftCounts,
    ::testing::Values(
        PerftCase{"Start", "", {20, 400, 8902, 197281, 4865609}},
        PerftCase{"Kiwipete",
                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                  {48, 2039, 97862}},
        PerftCase{
            "RookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
        PerftCase{"Promotions",
                  "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                  {6, 264, 9467}},
        PerftCase{"ChecksAndPins",
                  "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 0 1",
                  {44, 1486, 62379}}),
    [](const auto& info) { return std::string(info.param.name); });

// Start positions as chessops counts them; middlegames from the published Chess960 perft suite.
INSTANTIATE_TEST_SUITE_P(
    Chess960, PerftCounts,
    ::testing::Values(PerftCase{"BQNBRNKR",
                                "bqnbrnkr/pppppppp/8/8/8/8/PPPPPPPP/BQNBRNKR w HEhe - 0 1",
                                {20, 400, 9048, 202945},
                                true},
                      PerftCase{"RKRNNQBB",
                                "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq - 0 1",
                                {20, 400, 9006, 201143},
                                true},
                      PerftCase{"NRBBQKRN",
                                "nrbbqkrn/pppppppp/8/8/8/8/PPPPPPPP/NRBBQKRN w GBgb - 0 1",
                                {19, 361, 7737, 165231},
                                true},
                      PerftCase{"QNRBKRBN",
                                "qnrbkrbn/pppppppp/8/8/8/8/PPPPPPPP/QNRBKRBN w KQkq - 0 1",
                                {19, 361, 7712, 163856},
                                true},
                      PerftCase{"RBBQNKRN",
                                "rbbqnkrn/pppppppp/8/8/8/8/PPPPPPPP/RBBQNKRN w GAga - 0 1",
                                {20, 400, 9016, 202437},
                                true},
                      PerftCase{"NBNRBQKR",
                                "nbnrbqkr/pppppppp/8/8/8/8/PPPPPPPP/NBNRBQKR w HDhd - 0 1",
                                {19, 361, 7727, 163964},
                                true},
                      PerftCase{"Middlegame1",
                                "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
                                {21, 528, 12189, 326672},
                                true},
                      PerftCase{"Middlegame2",
                                "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9",
                                {21, 807, 18002, 667366},
                                true},
                      PerftCase{"Middlegame3",
                                "b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9",
                                {20, 479, 10471, 273318},
                                true},
                      PerftCase{"Middlegame4",
                                "qbbnnrkr/2pp2pp/p7/1p2pp2/8/P3PP2/1PPP1KPP/QBBNNR1R w hf - 0 9",
                                {22, 593, 13440, 382958},
                                true},
                      PerftCase{
                          "Middlegame5",
                          "qnbnr1kr/ppp1b1pp/4p3/3p1p2/8/2NPP3/PPP1BPPP/QNB1R1KR w HEhe - 1 9",
                          {29, 899, 26578, 824055},
                          true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
