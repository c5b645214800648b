// The game list's order by a column, sorted in shares on several threads, is the order of one
// plain stable sort: games without the key last, ties in the order of the file.
#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dataman.h"
#include "game_order.h"
#include "half_move_counts.h"
#include "temp_dir.h"
#include "text_folding.h"

namespace {

// Enough games for several shares, an odd one among them; names that tie, fold alike and
// share long beginnings, rounds that sort as numbers, some tags missing.
std::string ManyGames(int count) {
    const char* const names[] = {"R\xC3\xA9ti, Richard", "Reti, Richard", "RETI",
                                 "Capablanca, Jose Raul", "Capablanca, Jose", "Tal",
                                 "M\xF6ller", "moller", ""};
    const char* const rounds[] = {"2.10", "2.9", "10", "9", "?", "", "1"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        const char* name = names[(i * 7 + i / 13) % std::size(names)];
        const char* round = rounds[(i * 5 + i / 11) % std::size(rounds)];
        if (*name) text += std::string("[White \"") + name + "\"]\n";
        if (*round) text += std::string("[Round \"") + round + "\"]\n";
        text += "[Black \"B\"]\n\n*\n\n";
    }
    return text;
}

class GameOrderTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = new TempDir;
        store = new pgnDataMan;
        store->LoadGames(folder->Write("many.pgn", ManyGames(200'000)));
        index = new GameTagIndex;
        index->Build(*store);
    }
    static void TearDownTestSuite() {
        delete index;
        delete store;
        delete folder;
    }

    // One stable sort of the games by keyOf, those without a key last.
    template <class Key>
    static std::vector<uint32_t> PlainOrder(std::optional<Key> (*keyOf)(std::string_view),
                                            ListTag tag, bool descending) {
        std::vector<std::optional<Key>> keys;
        for (int game = 1; game <= store->GetGameCount(); ++game)
            keys.push_back(keyOf(ReadListedTags(store->GetpHeader(game))[size_t(tag)]));
        std::vector<uint32_t> order(keys.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            if (!keys[a] || !keys[b]) return keys[a] && !keys[b];
            return descending ? *keys[b] < *keys[a] : *keys[a] < *keys[b];
        });
        return order;
    }
    static std::optional<std::string> Folded(std::string_view tag) {
        std::string folded;
        AppendFolded(folded, tag);
        return folded.empty() ? std::nullopt : std::optional<std::string>(folded);
    }
    static std::optional<std::pair<int, int>> Round(std::string_view tag) {
        const std::string text(tag);
        if (text.empty() || !isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
        const size_t dot = text.find('.');
        return std::pair(std::stoi(text), dot == std::string::npos ? 0 : std::stoi(text.substr(dot + 1)));
    }

    static TempDir* folder;
    static pgnDataMan* store;
    static GameTagIndex* index;
};

TempDir* GameOrderTest::folder = nullptr;
pgnDataMan* GameOrderTest::store = nullptr;
GameTagIndex* GameOrderTest::index = nullptr;

TEST_F(GameOrderTest, IsTheOrderOfOnePlainStableSort) {
    const HalfMoveCounts noCounts;
    const auto never = [] { return false; };
    for (const bool descending : {false, true}) {
        EXPECT_EQ(OrderGames(*index, noCounts, {GameOrderKey::Text, ListTag::White, descending},
                             never),
                  PlainOrder<std::string>(Folded, ListTag::White, descending))
            << "White, descending " << descending;
        EXPECT_EQ(OrderGames(*index, noCounts,
                             {GameOrderKey::Numeric, ListTag::Round, descending}, never),
                  (PlainOrder<std::pair<int, int>>(Round, ListTag::Round, descending)))
            << "Round, descending " << descending;
    }
}

} // namespace
