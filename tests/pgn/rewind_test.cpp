// An engine that keeps no comments, as the check's, passes over the annotations instead of
// gathering them: at every rewind it must cut the tokens that an engine keeping them cuts.
#include "gamecheck.h"
#include "pape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Walk {
    std::vector<std::string> tokens;
    std::vector<size_t> offsets;
    std::vector<bool> annotated;
    bool operator==(const Walk&) const = default;
};

Walk WalkTokens(ParseAndPlayEngine& engine, size_t most) {
    Walk walk;
    engine.Reset();
    bool annotated = false;
    while (engine.GetCurrentToken() && walk.tokens.size() < most) {
        walk.tokens.emplace_back(engine.GetCurrentToken());
        walk.offsets.push_back(engine.GetCurrentTokenOffset());
        walk.annotated.push_back(annotated);
        annotated = engine.GetNextToken();
    }
    return walk;
}

std::string ManyMoves(int moves) {
    std::string text;
    for (int move = 1; move <= moves; ++move)
        text += std::to_string(move) + (move % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
    return text + "*";
}

TEST(Rewinds, HandOutTheTokensOfAFreshCut) {
    const std::vector<std::string> texts = {
        "1. e4 e5 2. Nf3 Nc6 1-0",
        "1.e4 {a comment} (1. d4 d5) e5 $1 2. Nf3!? ; rest\n Nc6+ 3. Bb5# *",
        "1. e4 d5 2. exd5 c6 3. dxc6 Nf6 4. cxb7 Nbd7 5. bxa8=Q e5 6. Qxa7 1-0",
        "1. e4 " + std::string(40, 'x') + " 2. d4 *",
        "{only a comment}",
        "   \n\t ",
        "",
        "1. e4{x}e5(1... c5)2. Nf3 $14 *",
        "1. e4 e5 % escape\n 2. Nf3 *",
        ManyMoves(40000),
    };
    for (const std::string& text : texts) {
        ParseAndPlayEngine keeping, passing;
        passing.KeepComments(false);
        keeping.Reset(text.c_str());
        passing.Reset(text.c_str());
        // Walks of every length, so that a rewind comes from anywhere in the text.
        for (size_t most : {size_t{1}, size_t{3}, size_t{1000000}, size_t{2}, size_t{1000000}}) {
            ASSERT_EQ(WalkTokens(passing, most), WalkTokens(keeping, most))
                << text.substr(0, 60) << " walked " << most;
        }
        for (int halfMoves : {3, 100, 11, 11}) {
            EXPECT_EQ(passing.SetPositionToMove(halfMoves), keeping.SetPositionToMove(halfMoves))
                << text.substr(0, 60);
            EXPECT_EQ(passing.GetPosition().board[4], keeping.GetPosition().board[4]);
        }
        // The check twice over: it changes nothing it reads.
        for (int time = 0; time < 2; ++time) {
            const GameError passed = CheckGame(passing), kept = CheckGame(keeping);
            EXPECT_EQ(passed.message, kept.message) << text.substr(0, 60);
            EXPECT_EQ(passed.at, kept.at) << text.substr(0, 60);
        }
    }
}

} // namespace
