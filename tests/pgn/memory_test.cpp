// Memory that runs out while a file is held: the games held are whole, and only they count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataman.h"
#include "failing_allocation.h"
#include "temp_dir.h"

namespace {

// The comment of 1500 characters makes every game's text longer than LargeAllocation.
constexpr int GamesInFile = 200;
constexpr size_t LargeAllocation = 1000;

// The number makes each text unique, so a game held twice or out of place fails the comparison.
std::string GameText(int number) {
    return "[Round \"" + std::to_string(number) + "\"]\n\n1. e4 {" + std::string(1500, 'c') +
           "} e5 1-0\n\n";
}

class MemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string file;
        for (int game = 1; game <= GamesInFile; ++game) file += GameText(game);
        path = dir.Write("games.pgn", file);
    }
    TempDir dir;
    std::string path;
};

TEST_F(MemoryTest, HoldingStopsAndOnlyHeldGamesCount) {
    pgnDataMan store;
    std::string status;
    {
        // The guard lives only for the load. The checks below build long strings of their own,
        // which must not fail with it.
        const LargeAllocationsFail outOfMemory(LargeAllocation, 40);
        status = store.LoadGames(path);
    }
    EXPECT_EQ(status, "0: file loaded");
    const int held = store.GetGameCount();
    // Both bounds matter: with no game or all of them held, the test would not show a load that
    // stopped midway.
    ASSERT_GT(held, 0);
    ASSERT_LT(held, GamesInFile);
    for (int game = 1; game <= held; ++game) EXPECT_EQ(store.GetpHeader(game), GameText(game));
    EXPECT_EQ(store.GetpGame(held + 1), nullptr);
}

TEST_F(MemoryTest, NoGameHeldAtAll) {
    pgnDataMan store;
    std::string status;
    {
        // With 0 in place of 40 not even the first game is held, and the status becomes an error
        // instead of a shorter success.
        const LargeAllocationsFail outOfMemory(LargeAllocation, 0);
        status = store.LoadGames(path);
    }
    EXPECT_EQ(status, "3: panic! no games loaded");
    EXPECT_EQ(store.GetGameCount(), 0);
    // The store recovers with the memory.
    EXPECT_STREQ(store.LoadGames(path), "0: file loaded");
    EXPECT_EQ(store.GetGameCount(), GamesInFile);
}

} // namespace
