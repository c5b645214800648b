/*
 * Tests BuildVariationTree, which reads a movetext into a list of lines: the main line first, then
 * the variations in the order of their opening parentheses, linked to their parents by index.
 * TreeOf resets the engine and builds the tree, and Describe turns a line into a short text, so
 * that whole trees can be compared with a table. The tests after it check the names of moves, the
 * state the engine is left in and the limit on nesting.
 */
#include "variation_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pape.h"

namespace {

// A line as "parent+movesBefore firstHalfMove: moves as written"; the main line's parent is "-".
std::string Describe(const MoveLine& line, std::string_view movetext) {
    std::string text = line.parent == MoveLine::None
                           ? std::string("-")
                           : std::to_string(line.parent) + "+" + std::to_string(line.movesBefore);
    text += " " + std::to_string(line.firstHalfMove) + ":";
    // Written takes the movetext as an argument, so this has to be the text the tree was built
    // from.
    for (const WrittenMove& move : line.moves) text += " " + std::string(move.Written(movetext));
    return text;
}

VariationTree TreeOf(ParseAndPlayEngine& engine, const std::string& movetext) {
    engine.Reset(movetext.c_str());
    return BuildVariationTree(engine);
}

std::vector<std::string> Lines(const std::string& movetext) {
    ParseAndPlayEngine engine;
    const VariationTree tree = TreeOf(engine, movetext);
    std::vector<std::string> lines;
    for (const MoveLine& line : tree.lines) lines.push_back(Describe(line, movetext));
    return lines;
}

struct TreeCase {
    const char* name;
    const char* movetext;
    std::vector<std::string> lines;
};

const TreeCase TreeCases[] = {
    {"NoVariation", "1. e4 e5 2. Nf3 Nc6 1-0", {"- 1: e4 e5 Nf3 Nc6"}},
    {"Empty", "", {"- 1:"}},
    {"OneVariation",
     "1. e4 e5 2. Nf3 (2. Bc4 Nf6 3. d3) 2... Nc6 *",
     {"- 1: e4 e5 Nf3 Nc6", "0+2 3: Bc4 Nf6 d3"}},
    {"TwoInARow",
     "1. e4 e5 (1... c5) (1... e6 2. d4) 2. Nf3 *",
     {"- 1: e4 e5 Nf3", "0+1 2: c5", "0+1 2: e6 d4"}},
    {"Nested",
     "1. e4 e5 2. Nf3 (2. Nc3 Nf6 (2... Nc6 3. g3) 3. f4) 2... Nc6 *",
     {"- 1: e4 e5 Nf3 Nc6", "0+2 3: Nc3 Nf6 f4", "1+1 4: Nc6 g3"}},
    {"NestedThreeDeep",
     "1. d4 (1. e4 (1. c4 (1. Nf3 d5) e5) c5) d5 *",
     {"- 1: d4 d5", "0+0 1: e4 c5", "1+0 1: c4 e5", "2+0 1: Nf3 d5"}},
    {"AtTheFirstMove", "1. e4 (1. d4 d5) 1... e5 *", {"- 1: e4 e5", "0+0 1: d4 d5"}},
    {"OfBlacksMove",
     "1. e4 e5 2. Nf3 Nc6 (2... d6 3. d4) 3. Bb5 *",
     {"- 1: e4 e5 Nf3 Nc6 Bb5", "0+3 4: d6 d4"}},
    {"CommentsAndGlyphsInside",
     "1. e4 e5 (1... c5 {Sicilian (the best)} 2. Nf3! $1 ; or (2. c3)\n2... d6 $14) 2. Nf3 *",
     {"- 1: e4 e5 Nf3", "0+1 2: c5 Nf3! d6"}},
    {"AfterTheLastMove", "1. e4 e5 2. Nf3 (2. Nc3) *", {"- 1: e4 e5 Nf3", "0+2 3: Nc3"}},
    {"AfterTheResult", "1. e4 e5 1-0 (1... c5)", {"- 1: e4 e5", "0+1 2: c5"}},
    {"BeforeTheFirstMove", "{Notes} (1. d4 d5) 1. e4 e5 *", {"- 1: e4 e5", "0+0 1: d4 d5"}},
    {"BeforeAnyMoveOfItsLine",
     "1. e4 ((1. c4) 1. d4) e5 *",
     {"- 1: e4 e5", "0+0 1: d4", "1+0 1: c4"}},
    {"ChecksAndGlyphsAsWritten",
     "1. e4 e5 2. Qh5?! (2. Bc4 Nc6 3. Qh5 Nf6?? 4. Qxf7#) Nc6 *",
     {"- 1: e4 e5 Qh5?! Nc6", "0+2 3: Bc4 Nc6 Qh5 Nf6?? Qxf7#"}},
    {"NumbersGluedAndResultsInside",
     "1. e4 (1.d4 d5 2.c4 1/2-1/2) 1...e5 *",
     {"- 1: e4 e5", "0+0 1: d4 d5 c4"}},
    {"CastlingWithZerosIsAMove", "1. e4 (1. O-O 0-0) e5 *", {"- 1: e4 e5", "0+0 1: O-O 0-0"}},
    {"LeftOpen", "1. e4 (1. d4 (1. c4 e5", {"- 1: e4", "0+0 1: d4", "1+0 1: c4 e5"}},
    {"EscapeLineHidesParentheses", "1. e4\n%(1. d4)\ne5 *", {"- 1: e4 e5"}},
    {"RestOfLineCommentHidesParentheses", "1. e4 ; (1. d4)\ne5 *", {"- 1: e4 e5"}},
    {"ParenthesesInACommentAreText", "1. e4 {see (1. d4)} e5 *", {"- 1: e4 e5"}},
};

void PrintTo(const TreeCase& test, std::ostream* out) {
    *out << test.movetext;
}

class TreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeTest, ReadsEveryLine) {
    EXPECT_EQ(Lines(GetParam().movetext), GetParam().lines) << GetParam().movetext;
}

INSTANTIATE_TEST_SUITE_P(Movetexts, TreeTest, ::testing::ValuesIn(TreeCases),
                         [](const auto& info) { return info.param.name; });

TEST(VariationTree, NamesTheMoveAsTheEngineCutsIt) {
    const std::string movetext = "18. Bd6 Bxg1 $2 (18... Qxa1+ 19. Ke2) 19. e5 *";
    ParseAndPlayEngine engine;
    const VariationTree tree = TreeOf(engine, movetext);
    // The count leaves out the main line, so 1 means that lines[1] exists.
    ASSERT_EQ(tree.VariationCount(), 1u);
    const MoveLine& variation = tree.lines[1];
    EXPECT_EQ(variation.moves[0].Name(movetext), "Qxa1");
    EXPECT_EQ(variation.moves[0].Written(movetext), "Qxa1+");
    // The main line's first move is half-move 1 whatever number the text gives it, here 18. The
    // variation replaces the second one, so its move 0 is half-move 2 and its move 1 is half-move
    // 3.
    EXPECT_EQ(variation.HalfMoveOf(1), 3);
}

TEST(VariationTree, LeavesTheEngineAtTheStart) {
    ParseAndPlayEngine engine;
    TreeOf(engine, "1. e4 (1. d4) e5 2. Nf3 *");
    EXPECT_STREQ(engine.GetCurtok(), "Start");
    EXPECT_EQ(engine.SetPositionToMove(3), 0);
    EXPECT_STREQ(engine.GetCurtok(), "Nf3");
}

// A hundred thousand parentheses, each opening inside the one before: no recursion on the call
// stack follows their depth.
// Variations nested deeper than the limit are passed over, not made lines, and the first of
// them is pointed at; the main line goes on behind them.
TEST(VariationTree, HostileNestingDepth) {
    constexpr int Depth = 100'000;
    std::string open = "1. e4 ";
    for (int i = 0; i < Depth; ++i) open += "(1. d4 ";
    const std::string closed = open + std::string(Depth, ')') + " e5 *";
    // The opening "1. e4 " has 6 characters and "(1. d4 " has 7. With a limit of 1000 the first
    // parenthesis too deep is the 1001st, at 6 + 1000 * 7 = 7006.
    const size_t tooDeepAt = 6 + DeepestNesting * std::string("(1. d4 ").size();
    ParseAndPlayEngine engine;
    // In the closed text the main line goes on with e5 and has two moves; the open one ends inside
    // the parentheses, which leaves it e4 alone.
    for (const auto& [movetext, mainLineMoves] : {std::pair{&closed, 2u}, {&open, 1u}}) {
        const VariationTree tree = TreeOf(engine, *movetext);
        ASSERT_EQ(tree.VariationCount(), size_t{DeepestNesting});
        // Each variation is the child of the line before it, so the last, with index
        // DeepestNesting, has the parent DeepestNesting - 1. It holds one move because the d4s of
        // the deeper variations must not be added to it.
        EXPECT_EQ(tree.lines.back().parent, DeepestNesting - 1);
        EXPECT_EQ(tree.lines.back().moves.size(), 1u);
        EXPECT_EQ(tree.MainLine().moves.size(), mainLineMoves);
        EXPECT_EQ(tree.tooDeepAt, tooDeepAt);
    }
    std::string bare(Depth, '(');
    bare = "1. e4 " + bare + std::string(Depth, ')') + " e5 *";
    // Parentheses without a move in them still become lines and count towards the depth.
    EXPECT_EQ(TreeOf(engine, bare).VariationCount(), size_t{DeepestNesting});
    EXPECT_EQ(TreeOf(engine, "1. e4 (1. d4) e5 *").tooDeepAt, VariationTree::NoneTooDeep);
}

} // namespace
