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

constexpr int64_t MissingNumber = std::numeric_limits<int64_t>::max();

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

// Sorts every share of order on a thread of its own, then merges them pairwise, the earlier
// share first on ties: each share starts in the order of the file, so ties keep it.
template <class Before> void SortInShares(std::vector<uint32_t>& order, const Before& before) {
    const int shares = SharesFor(order.size(), 65536);
    std::vector<size_t> bounds;
    RunInShares(order.size(), shares, [&](int, size_t begin, size_t end) {
        std::stable_sort(order.begin() + ptrdiff_t(begin), order.begin() + ptrdiff_t(end), before);
    });
    for (int share = 0; share <= shares; ++share)
        bounds.push_back(order.size() * size_t(share) / size_t(shares));
    std::vector<uint32_t> merged(order.size());
    while (bounds.size() > 2) {
        std::vector<size_t> next;
        const int pairs = int(bounds.size() - 1) / 2;
        RunInShares(size_t(pairs), pairs, [&](int, size_t begin, size_t end) {
            for (size_t pair = begin; pair < end; ++pair) {
                const auto at = [&](size_t k) { return order.begin() + ptrdiff_t(bounds[k]); };
                std::merge(at(2 * pair), at(2 * pair + 1), at(2 * pair + 1), at(2 * pair + 2),
                           merged.begin() + ptrdiff_t(bounds[2 * pair]), before);
            }
        });
        for (size_t k = 0; k < bounds.size(); k += 2) next.push_back(bounds[k]);
        // An odd share out stays where it is.
        if (bounds.size() % 2 == 0) {
            std::copy(order.begin() + ptrdiff_t(bounds[bounds.size() - 2]), order.end(),
                      merged.begin() + ptrdiff_t(bounds[bounds.size() - 2]));
            next.push_back(bounds.back());
        }
        order.swap(merged);
        bounds.swap(next);
    }
}

template <class Keys, class Missing>
void SortByKeys(std::vector<uint32_t>& order, const Keys& keys, const Missing& missing,
                bool descending) {
    SortInShares(order, [&](uint32_t a, uint32_t b) {
        if (keys[a] == missing || keys[b] == missing)
            return keys[b] == missing && keys[a] != missing;
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    });
}

} // namespace

std::optional<std::vector<uint32_t>> OrderGames(const GameTagIndex& index,
                                                const HalfMoveCounts& halfMoves,
                                                const GameOrderKey& key,
                                                const std::function<bool()>& stop) {
    const size_t games = size_t(index.GetGameCount());
    std::vector<uint32_t> order(games);
    std::iota(order.begin(), order.end(), 0u);
    const int shares = SharesFor(games, 65536);
    switch (key.kind) {
    case GameOrderKey::Number:
        if (key.descending) std::reverse(order.begin(), order.end());
        break;
    case GameOrderKey::HalfMoves: {
        // The games are counted in the order of the file.
        while (games > 0 && halfMoves.Get(int(games)) < 0) {
            if (stop()) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<int64_t> keys(games);
        for (size_t i = 0; i < games; ++i) keys[i] = halfMoves.Get(int(i) + 1);
        SortByKeys(order, keys, MissingNumber, key.descending);
        break;
    }
    case GameOrderKey::Numeric: {
        std::vector<int64_t> keys(games);
        RunInShares(games, shares, [&](int, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                keys[i] = NumericKey(FoldedTag(index.Folded(int(i) + 1), key.tag));
        });
        SortByKeys(order, keys, MissingNumber, key.descending);
        break;
    }
    case GameOrderKey::Text: {
        std::vector<std::string_view> keys(games);
        RunInShares(games, shares, [&](int, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                keys[i] = FoldedTag(index.Folded(int(i) + 1), key.tag);
        });
        SortByKeys(order, keys, std::string_view(), key.descending);
        break;
    }
    }
    return order;
}
