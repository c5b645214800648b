/*
 * Checks FindGameError on short movetexts, expecting an empty message for a sound game and
 * otherwise the first error with its move number. The rows of one table become separate tests, and
 * each gives its text to a new engine through Reset before the check. The engine is looked at once
 * more afterwards, since the caller gets it back rewound to the start.
 */
#include "gamecheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CheckCase {
    const char* name;
    const char* movetext;
    const char* error;
};

// In the structural errors the move is half the count of tokens accepted, rounded up, and a result
// counts as a token. "1. e4 e5 1-0" followed by more moves has three, so the message says move 2
// although only one full move was played.
const CheckCase CheckCases[] = {
    {"Sound", "1. e4 e5 2. Nf3 Nc6 1-0", ""},
    {"OnlyAResult", "*", ""},
    {"AnnotatedFromTheStart", "{Annotated by X} 1. e4 {a} 1... e5 (1... c5 {b (c)}) 1/2-1/2", ""},
    {"CastlingWithZeros", "1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. d3 0-0 5. 0-0 d6 *", ""},
    {"AnnotationsGluedToMoves", "1. e4{good} e5$1 2. Nf3(2. f4) Nc6;rest\n3. Bb5 a6{x}*", ""},
    {"StrayClosingParenthesis", "1. e4 e5) 2. Nf3 *", "Bad move number at move 1"},
    {"PromotionSignOnAnOrdinaryMove", "1. e4=Q e5 *", "White's move 1 illegal"},
    {"LettersBehindAPromotion", "1. a4 b5 2. axb5 Nf6 3. b6 e6 4. b7 Be7 5. bxa8=Qxyz *",
     "White's move 5 illegal"},
    {"PromotionWithSigns", "1. a4 b5 2. axb5 Nf6 3. b6 e6 4. b7 Be7 5. bxa8=Q+! *", ""},
    {"NoResult", "1. e4 e5 2. Nf3", "No game result at move 2"},
    {"Empty", "", "No game result at move 0"},
    {"NumberOutOfStep", "1. e4 e5 3. Nf3 1-0", "Bad move number at move 1"},
    {"TextBeforeFirstNumber", "Game e4 1. e4 1-0", "Bad move number at move 0"},
    {"MovesAfterResult", "1. e4 1-0 e5", "Moves after game over at move 1"},
    {"TwoGamesWithoutTagsBetween", "1. e4 e5 1-0\n1. d4 d5 0-1\n",
     "Moves after game over at move 2"},
    {"IllegalWhiteMove", "1. e4 e5 2. Ke3 1-0", "White's move 2 illegal"},
    {"IllegalBlackMove", "1. e4 e4 1-0", "Black's move 1 illegal"},
    {"AmbiguousMove", "1. e4 e5 2. Nc3 Nc6 3. Ne2 *", "White's move 3 illegal"},
};

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, ReportsTheFirstError) {
    ParseAndPlayEngine engine;
    engine.Reset(GetParam().movetext);
    EXPECT_EQ(FindGameError(engine), GetParam().error);
    // The engine is left at the start, ready to be shown.
    EXPECT_STREQ(engine.GetCurtok(), "Start");
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Games, CheckTest, ::testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
