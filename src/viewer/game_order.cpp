/*
 * Sorts all games by one key and returns their numbers from 0. OrderGames turns the column into a
 * 64-bit key for each game, and SortByKeys sets the games without one aside, has SortInShares sort
 * the others on several threads, and appends the rest at the end. Ties stay in the order of the
 * file because the entries start in that order and both the share sorts and the merges are stable.
 */
#include "game_order.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <numeric>
#include <string_view>
#include <thread>

#include "half_move_counts.h"
#include "work_shares.h"

namespace {

// Above any key NumericKey can build, the largest of which lies just over 2 to the 61st, so it
// never collides with a real one.
constexpr int64_t MissingNumber = std::numeric_limits<int64_t>::max();

// Packs the number before the dot above 31 bits for the one after it. "2.10" gives 2 * 2^31 + 10
// and "2.9" gives 2 * 2^31 + 9, so round 9 comes before round 10. Text that does not start with a
// digit, or a first number above 2^30, counts as missing; an unreadable second number counts as 0,
// so "2" and "2.0" tie.
int64_t NumericKey(std::string_view text) {
    int64_t major = 0, minor = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, major);
    if (error != std::errc() || major < 0 || major > (int64_t(1) << 30)) return MissingNumber;
    if (next < end && *next == '.') {
        std::from_chars(next + 1, end, minor);
        minor = std::clamp<int64_t>(minor, 0, (int64_t(1) << 30) - 1);
    }
    return major << 31 | minor;
}

// Sorts every share of entries on a thread of its own, then merges them pairwise, the earlier
// share first on ties: each share starts in the order of the file, so ties keep it.
template <class Entry, class Before>
void SortInShares(std::vector<Entry>& entries, const Before& before) {
    const int shares = SharesFor(entries.size(), 65536);
    RunInShares(entries.size(), shares, [&](int, size_t begin, size_t end) {
        std::stable_sort(entries.begin() + ptrdiff_t(begin), entries.begin() + ptrdiff_t(end),
                         before);
    });
    // These cuts have to match the ranges RunInShares handed out above, or the merges would read
    // unsorted input. Ten entries in 3 shares are cut at 0, 3, 6 and 10.
    std::vector<size_t> bounds;
    for (int share = 0; share <= shares; ++share)
        bounds.push_back(entries.size() * size_t(share) / size_t(shares));
    std::vector<Entry> merged(entries.size());
    // Each round halves the number of sorted runs: cuts 0, 3, 6, 10 become 0, 6, 10 and then 0,
    // 10, which ends the loop. A single share skips it.
    while (bounds.size() > 2) {
        const auto at = [&](size_t k) { return entries.begin() + ptrdiff_t(bounds[k]); };
        const int pairs = int(bounds.size() - 1) / 2;
        // Each pair writes its own range of merged, so the threads need no lock.
        RunInShares(size_t(pairs), pairs, [&](int, size_t begin, size_t end) {
            for (size_t pair = begin; pair < end; ++pair)
                std::merge(at(2 * pair), at(2 * pair + 1), at(2 * pair + 1), at(2 * pair + 2),
                           merged.begin() + ptrdiff_t(bounds[2 * pair]), before);
        });
        std::vector<size_t> next;
        for (size_t k = 0; k < bounds.size(); k += 2) next.push_back(bounds[k]);
        // An odd share out stays as it is.
        if (bounds.size() % 2 == 0) {
            const size_t last = bounds[bounds.size() - 2];
            std::copy(at(bounds.size() - 2), entries.end(), merged.begin() + ptrdiff_t(last));
            next.push_back(bounds.back());
        }
        // The merged round becomes the input of the next, and the old input its scratch space; the
        // result thus ends up in entries.
        entries.swap(merged);
        bounds.swap(next);
    }
}

// A game and what it sorts by: a number, or the first eight bytes of a text, so that most
// comparisons read no text.
struct Entry {
    int64_t key;
    uint32_t game;
};

// The first byte lands in the highest place, so comparing the numbers compares the texts: "e4"
// gives 0x6534 followed by six zero bytes. Bytes are taken as unsigned, as string_view compares
// them, so that prefix and tie agree.
uint64_t PrefixOf(std::string_view text) {
    uint64_t prefix = 0;
    for (size_t k = 0; k < 8; ++k)
        prefix = prefix << 8 | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return prefix;
}

// The games with a key, sorted, then those without, each in the order of the file.
template <class KeyOf, class Tie>
std::vector<uint32_t> SortByKeys(size_t games, const KeyOf& keyOf, const Tie& tie,
                                 bool descending) {
    std::vector<Entry> entries;
    std::vector<uint32_t> missing;
    for (uint32_t game = 0; game < games; ++game) {
        if (const std::optional<int64_t> key = keyOf(game))
            entries.push_back({*key, game});
        else
            missing.push_back(game);
    }
    SortInShares(entries, [&](const Entry& a, const Entry& b) {
        // Descending swaps the comparison instead of reversing the result, which would turn ties
        // around too: keys 5, 7, 5 give games 1, 0, 2.
        if (a.key != b.key) return descending ? b.key < a.key : a.key < b.key;
        return descending ? tie(b.game, a.game) : tie(a.game, b.game);
    });
    std::vector<uint32_t> order;
    order.reserve(games);
    for (const Entry& entry : entries) order.push_back(entry.game);
    order.insert(order.end(), missing.begin(), missing.end());
    return order;
}

const auto NoTie = [](uint32_t, uint32_t) { return false; };

} // namespace

std::optional<std::vector<uint32_t>> OrderGames(const GameTagIndex& index,
                                                const HalfMoveCounts& halfMoves,
                                                const GameOrderKey& key,
                                                const std::function<bool()>& stop) {
    const size_t games = size_t(index.GetGameCount());
    const auto number = [](int64_t n) {
        return n == MissingNumber ? std::nullopt : std::optional<int64_t>(n);
    };
    // Only the wait for the half-move counts asks stop; a sort once begun runs to its end.
    switch (key.kind) {
    case GameOrderKey::Number:
        break;
    case GameOrderKey::HalfMoves:
        // The games are counted in the order of the file.
        while (games > 0 && halfMoves.Get(int(games)) < 0) {
            // Asked before each sleep, so a newer request waits for one sleep at most.
            if (stop()) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return SortByKeys(
            games, [&](uint32_t game) { return number(halfMoves.Get(int(game) + 1)); }, NoTie,
            key.descending);
    case GameOrderKey::Numeric: {
        std::vector<int64_t> keys(games);
        RunInShares(games, SharesFor(games, 65536), [&](int, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                keys[i] = NumericKey(FoldedTag(index.Folded(int(i) + 1), key.tag));
        });
        return SortByKeys(
            games, [&](uint32_t game) { return number(keys[game]); }, NoTie, key.descending);
    }
    case GameOrderKey::Text: {
        // Views, not copies: the texts behind them must stay in place until the sort is done.
        std::vector<std::string_view> keys(games);
        RunInShares(games, SharesFor(games, 65536), [&](int, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                keys[i] = FoldedTag(index.Folded(int(i) + 1), key.tag);
        });
        // The prefix read as a signed number keeps its order with the top bit flipped.
        const auto prefix = [&](uint32_t game) {
            // An empty tag has no key, which puts its game last in both directions.
            return keys[game].empty() ? std::nullopt
                                      : std::optional<int64_t>(int64_t(
                                            PrefixOf(keys[game]) ^ (uint64_t(1) << 63)));
        };
        // The tie reads the whole texts, and only where the first eight bytes are equal, as in
        // "tournament a" and "tournament b".
        return SortByKeys(
            games, prefix, [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; },
            key.descending);
    }
    }
    std::vector<uint32_t> order(games);
    std::iota(order.begin(), order.end(), 0u);
    if (key.descending) std::reverse(order.begin(), order.end());
    return order;
}
