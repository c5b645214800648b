#include "perft.h"
#include "position_setup.h"
#include "zubmain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PerftCase {
    const char* name;
    const char* fen;             // empty: the start position as SetStart sets it up
    std::vector<uint64_t> nodes; // by depth, from 1
};

class PerftCounts : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftCounts, MatchPublishedNumbersAndTakeBacksRestoreThePosition) {
    const PerftCase& test = GetParam();
    for (size_t depth = 1; depth <= test.nodes.size(); ++depth) {
        Position position;
        if (*test.fen)
            SetPosition(test.fen, position);
        else
            position.SetStart();
        EXPECT_EQ(Perft(position, static_cast<int>(depth), true), test.nodes[depth - 1])
            << "depth " << depth;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Published, PerftCounts,
    ::testing::Values(
        PerftCase{"Start", "", {20, 400, 8902, 197281, 4865609}},
        PerftCase{"Kiwipete",
                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                  {48, 2039, 97862}},
        PerftCase{"RookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238}},
        PerftCase{"Promotions",
                  "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
                  {6, 264, 9467}},
        PerftCase{"ChecksAndPins",
                  "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
                  {44, 1486, 62379}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
