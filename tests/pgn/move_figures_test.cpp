// The figures, marks and judgements that a game's comments carry for its moves.
#include "board_marks.h"
#include "move_figures.h"
#include "move_judgement.h"

#include <string>

#include <gtest/gtest.h>

#include "pape.h"
#include "variation_tree.h"

namespace {

// The three fields hold whether it is a mate, the value in hundredths of a pawn or in moves to
// mate, and the number after the comma, 0 when absent. So "-1.2,18" gives -120 and 18. Anything
// left over spoils the whole reading, as in "0.3x" or "1.2,", and the exponent of "1e9" is refused
// although common number parsers take it.
TEST(MoveFigures, ReadsEvaluationsAndClocksOfEveryWrittenForm) {
    const struct {
        const char* text;
        std::optional<Evaluation> evaluation;
    } evaluations[] = {
        {"0.31", Evaluation{false, 31, 0}},   {"-1.2,18", Evaluation{false, -120, 18}},
        {"+2", Evaluation{false, 200, 0}},    {"#3", Evaluation{true, 3, 0}},
        {"#-3", Evaluation{true, -3, 0}},     {"#-2,30", Evaluation{true, -2, 30}},
        {"", std::nullopt},                   {"abc", std::nullopt},
        {"0.3x", std::nullopt},               {"#", std::nullopt},
        {"1.2,", std::nullopt},               {"1e9", std::nullopt},
    };
    for (const auto& c : evaluations) EXPECT_EQ(ReadEvaluation(c.text), c.evaluation) << c.text;

    // Each field is worth sixty times the one to its right: "1:02:03.4" is 3600 + 120 + 3.4 =
    // 3723.4 seconds. Two or three fields are needed, and 61 minutes are refused rather than
    // carried into the hours.
    const struct {
        const char* text;
        std::optional<double> seconds;
    } clocks[] = {
        {"0:03:05", 185.0}, {"1:02:03.4", 3723.4}, {"3:05", 185.0}, {"0:00:12", 12.0},
        {"", std::nullopt}, {"12", std::nullopt},  {"0:61:00", std::nullopt},
        {"1:", std::nullopt}, {"a:b:c", std::nullopt}, {"1:2:3:4", std::nullopt},
    };
    for (const auto& c : clocks) {
        const auto seconds = ReadClock(c.text);
        // Fatal on a mismatch, because the values of both optionals are read below.
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.text;
        if (seconds) {
            EXPECT_DOUBLE_EQ(*seconds, *c.seconds) << c.text;
        }
    }
}

TEST(MoveFigures, EvaluationsAndClocksInWords) {
    EXPECT_EQ(EvaluationText({false, 31, 0}), "+0.31");
    // The minus is U+2212 here, while a mate keeps the ASCII hyphen, as in "#-2".
    EXPECT_EQ(EvaluationText({false, -120, 0}), "\u22121.20");
    // In whole numbers -5 / 100 is 0, so the sign cannot be taken from the pawns part.
    EXPECT_EQ(EvaluationText({false, -5, 0}), "\u22120.05");
    EXPECT_EQ(EvaluationText({false, 0, 0}), "+0.00");
    EXPECT_EQ(EvaluationText({true, 3, 0}), "#3");
    EXPECT_EQ(EvaluationText({true, -2, 0}), "#-2");
    EXPECT_EQ(ClockText(185), "3:05");
    EXPECT_EQ(ClockText(3723.4), "1:02:03");
    // Fractions of a second are cut off, not rounded.
    EXPECT_EQ(ClockText(9.9), "0:09");
}

TEST(MoveFigures, MainLineFiguresStandAtTheirHalfMovesWithGapsWhereAbsent) {
    const std::string movetext =
        "1. e4 { [%eval 0.31] [%clk 0:05:00] } 1... e5 { [%clk 0:04:58] [%emt 0:00:02] } "
        "2. Nf3 (2. f4 { [%eval -3] [%clk 0:01:00] }) 2... Nc6 { [%eval broken] [%clk 0:04:40] } "
        "3. Bb5 { [%eval #-3] } 1-0";
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    const auto figures = MainLineFigures(movetext, BuildVariationTree(engine).MainLine());
    // Five half-moves and the start position, which is entry 0, so an entry's index is its
    // half-move number.
    ASSERT_EQ(figures.size(), 6u);
    EXPECT_FALSE(figures[0].Any());
    EXPECT_EQ(figures[1].evaluation, (Evaluation{false, 31, 0}));
    EXPECT_EQ(figures[1].clock, 300.0);
    EXPECT_EQ(figures[2].evaluation, std::nullopt);
    EXPECT_EQ(figures[2].elapsed, 2.0);
    // The variation's figures are not the main line's.
    EXPECT_FALSE(figures[3].Any());
    EXPECT_EQ(figures[4].evaluation, std::nullopt);
    EXPECT_EQ(figures[4].clock, 280.0);
    EXPECT_EQ(figures[5].evaluation, (Evaluation{true, -3, 0}));
    EXPECT_EQ(figures[5].clock, std::nullopt);
}

// Squares count from a1 = 0 along the ranks, so e2 is 8 + 4 = 12 and e4 is 28; a marked square has
// from and to alike. Bad entries fall out singly: colour X, an arrow from a square to itself,
// squares off the board.
TEST(BoardMarks, ArrowsAndSquaresOfEachColourAndNothingMalformed) {
    const auto marks = ReadBoardMarks(
        "Look [%cal Ge2e4,Rd1d8, Yb1c3,Xa1a2,Ba1a1,Gh9h1] and [%csl Gd4,Re5,Bz9] [%calx Ga1a2]");
    const std::vector<BoardMark> expected = {
        {'G', 12, 28}, {'R', 3, 59}, {'Y', 1, 18}, {'G', 27, 27}, {'R', 36, 36},
    };
    EXPECT_EQ(marks, expected);
    EXPECT_TRUE(ReadBoardMarks("[%cal]").empty());
}

TEST(BoardMarks, OfAMoveAreThoseOfItsCommentsOutsideTheVariationsBehindIt) {
    // The marks on d2d4 and d5 belong to variations, one nested in the other, and a1 stands in a
    // rest-of-line comment, which does not count. Reading goes on after that line, so d4 is found.
    const std::vector<BoardMark> expected = {{'G', 12, 28}, {'R', 27, 27}};
    EXPECT_EQ(MarksOutsideVariations(" {[%cal Ge2e4]} (1. d4 {[%cal Bd2d4]} ({[%csl Yd5]})) "
                                     "; [%csl Ra1] to the line's end\n {[%csl Rd4]} "),
              expected);
    EXPECT_TRUE(MarksOutsideVariations(" (1. d4 {[%cal Bd2d4]}) $1 ").empty());
    EXPECT_TRUE(MarksOutsideVariations("{[%cal Ge2e4").empty()) << "a comment left open";
}

// Evaluations are White's view, so a rise from 0 to 170 is Black's loss. A mate counts as 1000
// centipawns for its side whatever its length, and that is also the ceiling: from 2000 to 1000
// nothing is lost.
TEST(MoveJudgement, ThresholdsOfWinningChanceLost) {
    const auto cp = [](int centipawns) { return Evaluation{false, centipawns, 0}; };
    const auto mate = [](int moves) { return Evaluation{true, moves, 0}; };
    // At "#0" the side that just moved has given mate; taken as a win for White, it would turn
    // Black's mating move into a blunder.
    const struct {
        Evaluation before, after;
        bool whiteMoved;
        MoveJudgement judgement;
    } cases[] = {
        {cp(0), cp(-50), true, MoveJudgement::None},
        {cp(0), cp(-60), true, MoveJudgement::Inaccuracy}, // 0.110 lost
        {cp(0), cp(-120), true, MoveJudgement::Mistake},   // 0.217
        {cp(0), cp(-170), true, MoveJudgement::Blunder},   // 0.304
        {cp(0), cp(170), false, MoveJudgement::Blunder},   // the same loss for Black
        {cp(0), cp(-170), false, MoveJudgement::None},     // Black gained
        {cp(900), cp(800), true, MoveJudgement::None},     // still winning: little lost
        {mate(3), cp(0), true, MoveJudgement::Blunder},    // a mate thrown away
        {mate(-2), mate(-1), true, MoveJudgement::None},   // lost before and after
        {cp(2000), cp(1000), true, MoveJudgement::None},   // beyond the ceiling
        {mate(-1), mate(0), false, MoveJudgement::None},   // Black mates: "#0" has no side
        {cp(-300), mate(0), false, MoveJudgement::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeMove(c.before, c.after, c.whiteMoved), c.judgement)
            << c.before.value << " -> " << c.after.value;
    EXPECT_STREQ(JudgementGlyph(MoveJudgement::Blunder), "??");
    EXPECT_NEAR(WinningChance(cp(0)), 0, 1e-12);
    EXPECT_NEAR(WinningChance(mate(-4)), -WinningChance(cp(1000)), 1e-12);
}

} // namespace
