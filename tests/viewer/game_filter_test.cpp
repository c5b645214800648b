// The game list's filter finds what a plain scan of every game's tags finds: searched afresh,
// narrowed key by key, stopped midway, and among the games of another filter.
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corpus.h"
#include "dataman.h"
#include "game_filter.h"
#include "temp_dir.h"

namespace {

// Names in UTF-8 and in Latin-1, beside the real games.
const std::string Accented =
    "[White \"R\xC3\xA9ti, Richard\"]\n[Black \"Alekhine\"]\n[Date \"1925.??.??\"]\n\n1. Nf3 0-1\n\n"
    "[White \"M\xF6ller, J\xF8rgen\"]\n[Black \"Tal\"]\n[Result \"0-1\"]\n\n1. e4 0-1\n\n"
    "[White \"\xC3\x98"
    "degaard\"]\n[Event \"Kasparov Memorial\"]\n\n1. d4 *\n\n";

// Each entry has to be a query that narrows the list, because FindsWhatAPlainScanFinds expects
// FindsAll() to be false for all of them. An empty text belongs in the other tests, not here.
const char* const Queries[] = {
    "kasparov",          "karpov kasparov",     "white:kasparov",   "black:kasp year:1985-1990",
    "year:1990",         "year:1990-1999 draw", "result:1/2",       "eco:b",
    "reti",              "m\xC3\xB6ller",       "odegaard",         "stockfish alphazero",
    "event:world",       "nobody at all",       "kasparov, garry",  "lichess",
};

class GameFilterTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string text;
        for (const auto& file : PgnFiles(SmallCorpus())) text += ReadBytes(file) + "\n\n";
        // More games than one look at the stop takes, so that the shares cross those.
        store.LoadGames(folder.Write("games.pgn", text + Accented + text + Accented));
        ASSERT_GT(store.GetGameCount(), 4096);
        index.Build(store);
    }

    // The games a plain scan finds, from 0, among those of among (all when null).
    std::vector<uint32_t> Scanned(const std::string& query,
                                  const GameFilter::Games& among = nullptr) const {
        const GameSearch search(query);
        std::vector<uint32_t> found;
        // The store numbers its games from 1 and the filter from 0, hence the game - 1 wherever a
        // number goes into a result. The binary search needs among in ascending order.
        for (int game = 1; game <= store.GetGameCount(); ++game) {
            const bool listed = !among || std::binary_search(among->begin(), among->end(),
                                                             uint32_t(game - 1));
            if (listed && search.Matches(ReadListedTags(store.GetpHeader(game))))
                found.push_back(uint32_t(game - 1));
        }
        return found;
    }
    // A filter that finds all games says so by a flag, so the list 0, 1, 2 and so on is written
    // out here to compare with a scan's.
    static std::vector<uint32_t> FoundBy(const GameFilter& filter, int games) {
        if (!filter.FindsAll()) return filter.Found();
        std::vector<uint32_t> all(static_cast<size_t>(games));
        for (int i = 0; i < games; ++i) all[size_t(i)] = uint32_t(i);
        return all;
    }
    std::vector<uint32_t> Filtered(GameFilter& filter, const std::string& query,
                                   const GameFilter::Games& among = nullptr) const {
        // The stop question answers no each time, so the run has to finish and return true.
        EXPECT_TRUE(filter.Run(query, among, [] { return false; }, 3));
        return FoundBy(filter, store.GetGameCount());
    }

    // Members go in reverse order, so the index and the store are gone before the folder that held
    // their file.
    TempDir folder;
    pgnDataMan store;
    GameTagIndex index;
};

TEST_F(GameFilterTest, FindsWhatAPlainScanFinds) {
    for (const char* query : Queries) {
        GameFilter filter(index);
        const std::vector<uint32_t> found = Filtered(filter, query);
        EXPECT_EQ(found, Scanned(query)) << "query \"" << query << "\"";
        EXPECT_FALSE(filter.FindsAll()) << query;
    }
}

TEST_F(GameFilterTest, EveryKeyTypedAndErasedFindsWhatAPlainScanFinds) {
    GameFilter filter(index);
    for (const std::string query : Queries) {
        // Counts up through the typed text and down again: for "eco:b", 5 long, typed 7 gives 2 *
        // 5 - 7 = 3 characters, "eco". One filter serves the whole walk, so results are both
        // narrowed and widened. Cutting by bytes also splits the two-byte letter in
        // "m\xC3\xB6ller".
        for (size_t typed = 0; typed <= 2 * query.size(); ++typed) {
            const std::string text =
                query.substr(0, typed <= query.size() ? typed : 2 * query.size() - typed);
            EXPECT_EQ(Filtered(filter, text), Scanned(text)) << "text \"" << text << "\"";
        }
    }
}

TEST_F(GameFilterTest, AStoppedRunKeepsTheLastResult) {
    GameFilter filter(index);
    const std::vector<uint32_t> before = Filtered(filter, "kasparov");
    for (const char* query : {"kasparov karpov", "lichess", "year:1990"}) {
        // The first question is answered no and the second yes, so a run passes only if it asks at
        // least twice. The count is atomic in case several threads ask at once.
        std::atomic<int> asked = 0;
        EXPECT_FALSE(filter.Run(query, nullptr, [&] { return ++asked > 1; }, 3)) << query;
        EXPECT_EQ(FoundBy(filter, store.GetGameCount()), before) << query;
    }
    EXPECT_EQ(Filtered(filter, "kasparov karpov"), Scanned("kasparov karpov"))
        << "narrowed from the result kept";
}

TEST_F(GameFilterTest, LooksOnlyAmongTheGamesGiven) {
    GameFilter other(index);
    const auto among = std::make_shared<const std::vector<uint32_t>>(Filtered(other, "kasparov"));
    GameFilter filter(index);
    // With an empty query the filter must not claim to find all games here, since FoundBy would
    // then list the whole store and not the games of among.
    for (const char* query : {"", "year:1990", "karpov", "lichess"})
        EXPECT_EQ(Filtered(filter, query, among), Scanned(query, among)) << query;
    // The same filter without among must not narrow from the result it got inside the other
    // filter's games.
    EXPECT_EQ(Filtered(filter, "karpov"), Scanned("karpov")) << "and among all again";
}

} // namespace
