// Inputs far beyond any fixed buffer: all held, counted and replayed whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crlf.h"
#include "dataman.h"
#include "gamecheck.h"
#include "temp_dir.h"

namespace {

// Knights that go out and back forever: a legal game of any length.
constexpr const char* KnightShuffle[] = {"Nf3", "Nf6", "Ng1", "Ng8"};

// Movetext and expected annotations are built side by side, so index n of comments belongs to
// half-move n and index 0 to the start position.
struct LongGame {
    std::string movetext;
    int halfMoves = 0;
    std::vector<std::string> comments; // expected behind each half-move, from 1
};

// Each line holds parentheses, brackets and semicolons, which must stay plain text inside braces.
// A line has about 50 characters, so 200 lines come to some 10,000.
std::string LongComment(int halfMove, size_t lines) {
    std::string comment;
    for (size_t line = 0; line < lines; ++line) {
        comment += "Remark " + std::to_string(halfMove) + " line " + std::to_string(line) +
                   " (with [brackets] and ;semicolons)\n";
    }
    return comment;
}

// Depth 2 gives "(1. d4 {deep (0} (1. d4 {deep (1} d5))". The parenthesis opened inside each
// comment is never closed, so a reader that counted it would not find the end of the variation.
std::string DeepVariation(int depth) {
    std::string variation;
    for (int level = 0; level < depth; ++level)
        variation += "(1. d4 {deep (" + std::to_string(level) + "} ";
    variation += "d5";
    variation.append(static_cast<size_t>(depth), ')');
    return variation;
}

// The size is tested before each half-move, so the text ends behind a whole one and can run past
// the minimum. Half-move 77 gets both a comment and a variation, in that order, and the expected
// text joins them the same way.
LongGame MakeLongGame(size_t minimumSize) {
    LongGame game;
    game.comments.emplace_back();
    while (game.movetext.size() < minimumSize) {
        const int halfMove = ++game.halfMoves;
        // Only White's moves are numbered: half-move 3 gives 3 / 2 + 1 = 2.
        if (halfMove % 2 == 1) game.movetext += std::to_string(halfMove / 2 + 1) + ". ";
        game.movetext += KnightShuffle[(halfMove - 1) % 4];
        std::string expected;
        if (halfMove % 7 == 0) {
            // One comment alone outgrows any small buffer once its line ends become CR LF.
            const std::string comment = LongComment(halfMove, halfMove == 7 ? 200 : 10);
            game.movetext += " {" + comment + "}";
            AppendWithCrLf(expected, comment);
            expected += "\r\n";
        }
        if (halfMove % 11 == 0) {
            const std::string variation = DeepVariation(100);
            game.movetext += " " + variation;
            expected += variation + "\r\n";
        }
        game.movetext += halfMove % 2 == 1 ? " " : "\n";
        game.comments.push_back(expected);
    }
    game.movetext += "*\n";
    return game;
}

TEST(LargeInputTest, GameOfHundredThousandCharacters) {
    const LongGame game = MakeLongGame(100'000);
    TempDir dir;
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(dir.Write("long.pgn", "[Event \"Long\"]\n\n" + game.movetext)),
                 "0: file loaded");
    ASSERT_EQ(store.GetGameCount(), 1);
    EXPECT_EQ(std::string(store.GetpGame(1)), game.movetext);

    ParseAndPlayEngine engine;
    engine.Reset(store.GetpGame(1), store.GetGameStart(1));
    EXPECT_EQ(FindGameError(engine), "");
    int code = -1;
    // The closing result is counted along with the half-moves, hence one more.
    EXPECT_EQ(engine.CountMoves(&code), game.halfMoves + 1);
    EXPECT_EQ(code, CountNoError);

    // Rewinds without naming a text again. Single steps follow, because a jump would leave only
    // the last half-move's annotations to compare.
    engine.Reset();
    for (int halfMove = 1; halfMove <= game.halfMoves; ++halfMove) {
        ASSERT_EQ(engine.SetPositionToMove(halfMove), 0) << halfMove;
        ASSERT_EQ(engine.Comment, game.comments[static_cast<size_t>(halfMove)]) << halfMove;
    }
    EXPECT_GT(game.comments[7].size(), 8000u);
}

// Every game carries its own number in the Round tag, so the last header shows both that no game
// was lost and that its text ends with the game.
TEST(LargeInputTest, FileOfFortyThousandGames) {
    constexpr int Games = 40'000;
    std::string file;
    for (int game = 1; game <= Games; ++game) {
        file += "[Round \"" + std::to_string(game) + "\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n";
    }
    TempDir dir;
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(dir.Write("many.pgn", file)), "0: file loaded");
    ASSERT_EQ(store.GetGameCount(), Games);
    EXPECT_STREQ(store.GetpHeader(Games), "[Round \"40000\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n");
    EXPECT_EQ(store.GetpGame(Games + 1), nullptr);

    ParseAndPlayEngine engine;
    int faulty = 0;
    for (int game = 1; game <= Games; ++game) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        faulty += !FindGameError(engine).empty();
    }
    EXPECT_EQ(faulty, 0);
}

// The length of the temporary directory's own path varies, so folders are added until the total
// reaches 300. Each name has just 40 letters, because file systems also limit single names.
TEST(LargeInputTest, PathOfThreeHundredCharacters) {
    TempDir dir;
    std::string relative;
    while (dir.Path().string().size() + relative.size() < 300)
        relative += std::string(40, 'd') + "/";
    const std::string path = dir.Write(relative + "game.pgn", "[Event \"Deep\"]\n\n1. e4 e5 1-0\n");
    ASSERT_GE(path.size(), 300u);
    pgnDataMan store;
    EXPECT_STREQ(store.LoadGames(path), "0: file loaded");
    EXPECT_STREQ(store.GetpGame(1), "1. e4 e5 1-0\n");
}

} // namespace
