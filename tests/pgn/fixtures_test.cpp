// Small files, one for each rule of reading real collections: byte-order mark, brackets inside
// comments, quoted tag values, NUL bytes and parentheses inside a variation's comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataman.h"
#include "gamecheck.h"

namespace {

std::string Fixture(const char* name) {
    return std::string(TOLVAR_PGN_FIXTURES) + "/" + name;
}

struct FixtureCase {
    const char* file;
    std::vector<std::string> errors; // one for each game, empty for a sound game
};

const FixtureCase FixtureCases[] = {
    {"bom.pgn", {"", ""}},
    {"clock_comments.pgn", {"", ""}},
    // The comment left open swallows the rest of its game, but not the games after it.
    {"unclosed_comment.pgn", {"No game result at move 2", "", ""}},
    {"quoted_brackets.pgn", {"", "", ""}},
    {"nul_bytes.pgn", {"", ""}},
    {"variation_comments.pgn", {""}},
};

class FixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureTest, SplitsIntoItsGamesAndChecksThem) {
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(Fixture(GetParam().file)), "0: file loaded");
    std::vector<std::string> errors;
    ParseAndPlayEngine engine;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        errors.push_back(FindGameError(engine));
    }
    EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Files, FixtureTest, ::testing::ValuesIn(FixtureCases),
                         [](const auto& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

// The annotations behind each half-move of a game, from the start position on.
std::vector<std::string> CommentsOf(const char* movetext, int halfMoves) {
    ParseAndPlayEngine engine;
    engine.Reset(movetext);
    std::vector<std::string> comments;
    for (int halfMove = 0; halfMove <= halfMoves; ++halfMove) {
        EXPECT_EQ(engine.SetPositionToMove(halfMove), 0);
        comments.push_back(engine.Comment);
    }
    return comments;
}

// Clock commands are not shown as comments; other brackets are.
TEST(FixtureCommentsTest, BracketsInCommentsAreShown) {
    pgnDataMan store;
    store.LoadGames(Fixture("clock_comments.pgn"));
    EXPECT_EQ(CommentsOf(store.GetpGame(1), 6),
              (std::vector<std::string>{"", "", "", "", "", "[#]\r\n", ""}));
    EXPECT_EQ(CommentsOf(store.GetpGame(2), 2),
              (std::vector<std::string>{"", "", " see [2]\r\n"}));
}

TEST(FixtureCommentsTest, VariationsKeepTheParenthesesOfTheirComments) {
    pgnDataMan store;
    store.LoadGames(Fixture("variation_comments.pgn"));
    const std::vector<std::string> comments = CommentsOf(store.GetpGame(1), 5);
    EXPECT_EQ(comments[4], "(2... d6 {Philidor's defence (1749)} 3. d4)\r\n");
    EXPECT_EQ(comments[5], "(3. Bc4 ; the Italian (old)\r\n3... Bc5)\r\n");
}

TEST(FixtureHeadersTest, OnlyTheBracketsOfTagPairsAreLeftOut) {
    pgnDataMan store;
    store.LoadGames(Fixture("quoted_brackets.pgn"));
    EXPECT_STREQ(store.GetpConvertedHeader(1),
                 "Event \"USSR-World [board 2]\"\nSite \"Moscow\"\nResult \"1-0\"\n\n");
    // An unclosed quote ends with its line; the tag pair then runs to the next closing bracket.
    EXPECT_STREQ(store.GetpConvertedHeader(2),
                 "Event \"Open\"\nAnnotator \"unclosed quote]\n[Result \"0-1\"\n\n");
    EXPECT_STREQ(store.GetpConvertedHeader(3),
                 "Event \"A \\\"quoted\\\" [name]\"\nResult \"*\"\n\n");
}

TEST(FixtureTextTest, NulBytesReadAsSpaces) {
    pgnDataMan store;
    store.LoadGames(Fixture("nul_bytes.pgn"));
    EXPECT_STREQ(store.GetpGame(1), "1. e4 e5 2. Nf3 Nc6 1/2-1/2  \n\n");
}

TEST(FixtureTextTest, ByteOrderMarkIsNoPartOfTheFirstGame) {
    pgnDataMan store;
    store.LoadGames(Fixture("bom.pgn"));
    EXPECT_EQ(std::string(store.GetpHeader(1)).substr(0, 7), "[Event ");
}

} // namespace
