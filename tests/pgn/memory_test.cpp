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

// Memory runs out at each large allocation of the load in turn, until the load needs no more.
TEST_F(MemoryTest, HoldingStopsAndOnlyHeldGamesCount) {
    bool stoppedBetween = false;
    for (int allowed = 0;; ++allowed) {
        SCOPED_TRACE("allowed " + std::to_string(allowed));
        pgnDataMan store;
        std::string status;
        {
            const LargeAllocationsFail outOfMemory(LargeAllocation, allowed);
            status = store.LoadGames(path);
        }
        const int held = store.GetGameCount();
        EXPECT_EQ(status, held > 0 ? "0: file loaded" : "3: panic! no games loaded");
        for (int game = 1; game <= held; ++game) ASSERT_EQ(store.GetpHeader(game), GameText(game));
        EXPECT_EQ(store.GetpGame(held + 1), nullptr);
        if (held == GamesInFile) break;
        stoppedBetween = stoppedBetween || held > 0;
    }
    EXPECT_TRUE(stoppedBetween) << "memory ran out with some games held";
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
