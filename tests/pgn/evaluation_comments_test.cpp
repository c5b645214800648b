// An analysis written into a game as lichess writes it, and read back by the reader.
#include "evaluation_comments.h"

#include <string>

#include <gtest/gtest.h>

#include "pape.h"
#include "variation_tree.h"

namespace {

// Hundredths of a pawn lose a trailing zero but keep one decimal: 10 gives "0.1" and 0 gives
// "0.0". The sign stays even where the whole pawns are zero, so -5 gives "-0.05". A mate is "#"
// and its signed number.
TEST(EvaluationComments, WritesPawnsAsLichessDoes) {
    const struct {
        Evaluation evaluation;
        const char* text;
    } cases[] = {
        {{false, 17, 0}, "0.17"}, {{false, 10, 0}, "0.1"},   {{false, 0, 0}, "0.0"},
        {{false, -150, 0}, "-1.5"}, {{false, -5, 0}, "-0.05"}, {{false, 1234, 0}, "12.34"},
        {{true, 3, 0}, "#3"},     {{true, -2, 0}, "#-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(LichessEvaluation(c.evaluation), c.text) << c.text;
}

TEST(EvaluationComments, EveryEvaluationIsReadBackAtItsMove) {
    const std::string tags = "[Event \"E\"]\n[Result \"1-0\"]\n\n";
    const std::string movetext = "1. e4 { [%clk 0:05:00] } 1... e5 { [%eval 0.9] } 2. Nf3 $1 "
                                 "(2. f4 { [%eval -3] }) 2... Nc6 3. Bb5 1-0\n";
    const std::string game = tags + movetext;
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    const VariationTree lines = BuildVariationTree(engine);
    // One entry for each half-move, with 0 the start position. Entry 4 stays empty, so 2... Nc6
    // must get no comment.
    std::vector<std::optional<Evaluation>> analysis(6);
    analysis[1] = Evaluation{false, 31, 0};
    analysis[2] = Evaluation{false, -20, 0};
    analysis[3] = Evaluation{false, 15, 0};
    analysis[5] = Evaluation{true, -2, 0};
    const std::string written = WithEvaluations(game, tags.size(), lines.MainLine(), analysis);
    // The evaluation goes before the clock in e4's comment, takes the place of e5's old 0.9, and
    // gets a new comment before Nf3's $1. The variation's -3 stays, as only the main line is
    // passed.
    EXPECT_EQ(written, tags +
                           "1. e4 { [%eval 0.31] [%clk 0:05:00] } 1... e5 { [%eval -0.2] } 2. Nf3 { [%eval 0.15] } $1 "
                           "(2. f4 { [%eval -3] }) 2... Nc6 3. Bb5 { [%eval #-2] } 1-0\n");

    const std::string readMovetext = written.substr(tags.size());
    ParseAndPlayEngine reader;
    reader.Reset(readMovetext.c_str());
    const auto figures = MainLineFigures(readMovetext, BuildVariationTree(reader).MainLine());
    ASSERT_EQ(figures.size(), analysis.size());
    for (size_t k = 1; k < figures.size(); ++k) EXPECT_EQ(figures[k].evaluation, analysis[k]) << k;
    // 0:05:00 read as seconds: the clock is still found behind the evaluation put before it.
    EXPECT_EQ(figures[1].clock, 300.0);
}

} // namespace
