// Reading tag pairs as names and values.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tag_pairs.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Collects the pairs in their order in the text, copying the views that the callback receives.
Pairs PairsOf(std::string_view game) {
    Pairs pairs;
    ForEachTagPair(game, [&](const TagPair& pair) {
        pairs.emplace_back(std::string(pair.name), std::string(pair.value));
    });
    return pairs;
}

// Values come out raw, with their backslashes still in them. A tag without a value gives an empty
// one, and a value whose quote never closes runs over the line end up to the bracket.
TEST(TagPairs, ReadsNamesAndValuesUpToTheMovetext) {
    const struct {
        const char* game;
        Pairs pairs;
    } cases[] = {
        {"[White \"Tal, M.\"]\n[Black \"Smyslov\"]\n\n1. e4 [Not \"a tag\"]",
         {{"White", "Tal, M."}, {"Black", "Smyslov"}}},
        {"[Event \"USSR-World [board 2]\"]\n1. d4", {{"Event", "USSR-World [board 2]"}}},
        {"[White \"Tal \\\"Misha\\\"\"]", {{"White", "Tal \\\"Misha\\\""}}},
        {"[  Round   \"3\" ]", {{"Round", "3"}}},
        {"[Event]\n[Site \"\"]", {{"Event", ""}, {"Site", ""}}},
        {"[Annotator \"open\n]", {{"Annotator", "open\n"}}},
        {"1. e4 e5", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PairsOf(c.game), c.pairs) << c.game;
}

TEST(TagPairs, UnescapesQuotesAndBackslashesOnly) {
    EXPECT_EQ(UnescapeTagValue("Tal \\\"Misha\\\""), "Tal \"Misha\"");
    // Two backslashes become one, while a backslash before another letter or at the very end
    // stays.
    EXPECT_EQ(UnescapeTagValue("a\\\\b \\n end\\"), "a\\b \\n end\\");
}

} // namespace
