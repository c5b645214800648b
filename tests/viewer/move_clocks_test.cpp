// The clocks and evaluations of a game's moves, in words.
#include "move_clocks.h"

#include <string>

#include <gtest/gtest.h>

#include "pape.h"
#include "variation_tree.h"

namespace {

// Plays the movetext through the engine, builds the variation tree from that and hands on its main
// line with the text itself, so the moves of side lines do not count as half-moves.
MoveClocks Clocks(const std::string& movetext, bool blackMovesFirst = false) {
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    return MoveClocks(movetext, BuildVariationTree(engine).MainLine(), blackMovesFirst);
}

TEST(MoveClocks, EachSideAsItsLastMoveLeftItAndTheMovesEvaluation) {
    const MoveClocks clocks = Clocks(
        "1. e4 { [%eval 0.31] [%clk 0:05:00] } 1... e5 { [%eval 0.2] [%clk 0:04:58] } "
        "2. Nf3 { [%clk 0:04:52] } (2. f4 { [%clk 0:01:00] [%eval -3] }) 2... Nc6 {[%clk 0:04:40]} "
        "3. Bb5 { [%eval #3] [%clk 1:02:03] } 3... a6 { [%eval #-2] } 4. Ba4 {Good} 1-0");
    const char* expected[] = {
        "",
        "White 5:00 \u00B7 +0.31",
        "White 5:00 \u00B7 Black 4:58 \u00B7 +0.20",
        "White 4:52 \u00B7 Black 4:58",
        "White 4:52 \u00B7 Black 4:40",
        "White 1:02:03 \u00B7 Black 4:40 \u00B7 #3",
        "White 1:02:03 \u00B7 Black 4:40 \u00B7 #-2",
        "", // the move carries neither
        "",
    };
    // The game has seven half-moves, so 8 asks past its end and must give an empty text.
    for (int k = 0; k <= 8; ++k) EXPECT_EQ(clocks.Describe(k), expected[k]) << k;
}

TEST(MoveClocks, AGameSetUpWithBlackToMoveGivesBlacksClockFirst) {
    const MoveClocks clocks =
        Clocks("35... a6 { [%clk 0:01:10] } 36. e4 { [%clk 0:02:20] } *", true);
    // With blackMovesFirst set, half-move 1 is Black's; White still comes first in the text once
    // both clocks are known.
    EXPECT_EQ(clocks.Describe(1), "Black 1:10");
    EXPECT_EQ(clocks.Describe(2), "White 2:20 \u00B7 Black 1:10");
}

TEST(MoveClocks, AGameWithoutThemHasNone) {
    const MoveClocks clocks = Clocks("1. e4 {[%csl Ra1]} e5 {just words [%clk} 1-0");
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(clocks.Describe(k), "") << k;
    EXPECT_EQ(MoveClocks().Describe(1), "");
}

TEST(MoveClocks, ClocksAndEvaluationsInWords) {
    EXPECT_EQ(ClockInWords("0:04:58"), "4:58");
    EXPECT_EQ(ClockInWords("0:00:09.5"), "0:09.5");
    EXPECT_EQ(ClockInWords("1:02:03"), "1:02:03");
    EXPECT_EQ(ClockInWords("12:00"), "12:00");
    EXPECT_EQ(EvaluationInWords("-1.5"), "-1.50");
    EXPECT_EQ(EvaluationInWords("0"), "+0.00");
    EXPECT_EQ(EvaluationInWords("#-3"), "#-3");
    EXPECT_EQ(EvaluationInWords("0.3,22"), "0.3,22") << "not a number: as written";
}

} // namespace
