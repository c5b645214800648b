/*
 * Tests CheckVariations, which replays the variations of a game and reports the first illegal move
 * it meets in one. VariationErrors resets an engine on a movetext, runs the check and returns the
 * messages, and a table pairs texts with the messages expected. Later tests look at the engine's
 * state after the check, the place an error points to, a long game and deep nesting.
 */
#include "gamecheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pape.h"
#include "variation_tree.h"

namespace {

std::vector<std::string> VariationErrors(const std::string& movetext) {
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    std::vector<std::string> messages;
    for (const GameError& error : CheckVariations(engine)) messages.push_back(error.message);
    return messages;
}

struct VariationCase {
    const char* name;
    const char* movetext;
    std::vector<std::string> errors;
};

// A variation starts from the position before the move it stands behind. A message names the
// variation's first move and then the illegal one. A variation nested behind a later move than the
// illegal one has no position to start from and is passed over, but one that replaces the illegal
// move itself is replayed. A fault in the main line gives no message here, though it silences
// variations of later moves in the same way. Messages follow the order of the opening parentheses.
const VariationCase VariationCases[] = {
    {"NoVariation", "1. e4 e5 2. Nf3 Nc6 1-0", {}},
    {"SoundVariation", "1. e4 e5 2. Nf3 (2. Bc4 Nf6 3. d3) 2... Nc6 *", {}},
    {"WhitesMoveIllegal",
     "1. e4 e5 2. Nf3 (2. Nc3 Nf6 3. Ke3) 2... Nc6 *",
     {"variation at move 2: White's move 3 illegal"}},
    {"BlacksMoveIllegal",
     "1. e4 e5 (1... e4) 2. Nf3 *",
     {"variation at move 1: Black's move 1 illegal"}},
    {"TwoInARowStartFromTheSamePosition", "1. e4 e5 (1... c5 2. Nf3) (1... c6 2. d4) 2. Nf3 *", {}},
    {"AtTheFirstMove", "1. e4 (1. d4 d5 2. c4) 1... e5 *", {}},
    {"AfterTheLastMove", "1. e4 e5 2. Nf3 (2. Nc3 Nc6) *", {}},
    {"CommentsAndGlyphsInside",
     "1. e4 e5 (1... c5 {Sicilian (the best)} 2. Nf3! $1 ; or (2. c3)\n2... d6 $14) 2. Nf3 *",
     {}},
    {"NestedEachFromItsOwnPosition",
     "1. e4 e5 2. Nf3 (2. Nc3 Nf6 (2... Nc6 3. g3) 3. f4) 2... Nc6 *",
     {}},
    {"NestedFaultsEachReported",
     "1. e4 e5 2. Nf3 (2. Nc3 Nf6 (2... Ke7 3. Ke3) 3. Nc3) 2... Nc6 *",
     {"variation at move 2: White's move 3 illegal",
      "variation at move 2: White's move 3 illegal"}},
    {"VariationsPastAFaultAreNotReplayed",
     "1. e4 e5 2. Nf3 (2. Ke3 Nc6 (2... Nf6 3. Ke4)) 2... Nc6 *",
     {"variation at move 2: White's move 2 illegal"}},
    {"VariationOfTheFaultyMoveIsReplayed",
     "1. e4 e5 2. Nf3 (2. Ke3 (2. Ke2 Ke7 3. Ke4) Nc6) 2... Nc6 *",
     {"variation at move 2: White's move 2 illegal",
      "variation at move 2: White's move 3 illegal"}},
    {"MainLineFaultLeavesLaterVariationsAlone", "1. e4 e5 2. Ke3 Nc6 (2... Ke7) *", {}},
    {"VariationOfTheFaultyMainLineMove",
     "1. e4 e5 2. Ke3 (2. Ke2) (2. Ke4) *",
     {"variation at move 2: White's move 2 illegal"}},
    {"ResultInsideIsNoMove", "1. e4 (1. d4 d5 1/2-1/2) e5 *", {}},
    {"ReportedInTheOrderOfTheLines",
     "1. e4 e5 (1... c5 2. Nf3 d6 (2... Ke6) 3. d4) (1... Ke6) 2. Nf3 *",
     {"variation at move 2: Black's move 2 illegal",
      "variation at move 1: Black's move 1 illegal"}},
};

// Found by gtest through argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const VariationCase& test, std::ostream* out) {
    *out << test.movetext;
}

class VariationCheckTest : public ::testing::TestWithParam<VariationCase> {};

TEST_P(VariationCheckTest, ReportsTheFirstBadMoveOfEachVariation) {
    EXPECT_EQ(VariationErrors(GetParam().movetext), GetParam().errors) << GetParam().movetext;
}

INSTANTIATE_TEST_SUITE_P(Movetexts, VariationCheckTest, ::testing::ValuesIn(VariationCases),
                         [](const auto& info) { return info.param.name; });

TEST(VariationCheck, LeavesTheEngineAtTheStart) {
    ParseAndPlayEngine engine;
    engine.Reset("1. e4 (1. d4 d5) e5 2. Nf3 *");
    CheckVariations(engine);
    EXPECT_STREQ(engine.GetCurtok(), "Start");
    // The 3 counts half-moves, so this asks for Nf3 of the main line. The check has replayed d4
    // and d5 as well, and none of that may be left in the engine.
    EXPECT_EQ(engine.SetPositionToMove(3), 0);
}

TEST(VariationCheck, SaysWhereTheBadMoveStands) {
    const std::string movetext = "1. e4 e5 2. Nf3 (2. Nc3 Nf6 3. Ke3+) 2... Nc6 *";
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    const std::vector<GameError> errors = CheckVariations(engine);
    ASSERT_EQ(errors.size(), 1u);
    // The offset points into the movetext at the first letter of the move. "Ke3+" occurs once in
    // it, so find names the right place.
    EXPECT_EQ(errors[0].at, movetext.find("Ke3+"));
}

// A variation behind every move: most start from a position replayed from one kept a few
// moves before.
TEST(VariationCheck, AVariationBehindEveryMove) {
    std::string movetext;
    // The knights go out in the odd move and home in the even one, so all 40 rounds begin from the
    // start position and the main line stays legal at any length. Of the 160 variations one is
    // illegal, in the round with move 61 and home 62: the king on e8 cannot reach e6.
    for (int move = 1; move <= 80; move += 2) {
        const std::string out = std::to_string(move), home = std::to_string(move + 1);
        movetext += out + ". Nf3 (" + out + ". Nc3) Nf6 (" + out + "... Nc6) " + home + ". Ng1 (" +
                    home + ". e4) Ng8 (" + home + (move == 61 ? "... Ke6) " : "... e5) ");
    }
    EXPECT_EQ(VariationErrors(movetext + "*"),
              std::vector<std::string>{"variation at move 62: Black's move 62 illegal"});
}

// Nesting up to the limit is walked; deeper is a fault of the game, found without walking it.
TEST(VariationCheck, HostileNestingDepth) {
    const auto chain = [](int depth) {
        // Opens depth parentheses and closes none. Each d4 replaces the first move of the line
        // around it, so the innermost Ke2 also starts from the initial position, where the pawn on
        // e2 blocks the king.
        std::string text = "1. e4 ";
        for (int i = 1; i < depth; ++i) text += "(1. d4 ";
        return text + "(1. Ke2";
    };
    EXPECT_EQ(VariationErrors(chain(DeepestNesting)),
              std::vector<std::string>{"variation at move 1: White's move 1 illegal"});
    // One level more and Ke2 is no longer reached, so the depth is the sole message. The text
    // contains the limit as a number and has to change along with DeepestNesting.
    EXPECT_EQ(VariationErrors(chain(DeepestNesting + 1)),
              std::vector<std::string>{"variations nested deeper than 1000"});
    EXPECT_EQ(VariationErrors(chain(1'000'000)),
              std::vector<std::string>{"variations nested deeper than 1000"});
    // Full depth again, but closed and legal: a level goes on with d5 after the one inside it has
    // closed, so the check must find its way back to the right position at each level.
    std::string wide = "1. e4 ";
    for (int i = 0; i < DeepestNesting; ++i) wide += "(1. d4 ";
    for (int i = 0; i < DeepestNesting; ++i) wide += "d5) ";
    EXPECT_EQ(VariationErrors(wide + "e5 *"), std::vector<std::string>{});
}

} // namespace
