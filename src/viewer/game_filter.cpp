/*
 * Turns a query into the list of games that match it, by the cheapest of three ways: no look at
 * all for an empty query, a look among games already known, or a scan of the folded text of the
 * whole file. Both looks split the games among threads, and each share writes a list of its own,
 * so no lock is needed. Run works on a local list and replaces the stored result once the look has
 * ended, so a stopped run leaves the earlier answer in place.
 */
#include "game_filter.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "work_shares.h"

namespace {

// Games between two looks at whether to stop: about a third of a millisecond of scanning.
constexpr size_t Block = 4096;

// Joins the shares' finds, which come in the order of the games.
void Join(std::vector<std::vector<uint32_t>>& shares, std::vector<uint32_t>& found) {
    size_t total = 0;
    for (const auto& share : shares) total += share.size();
    found.clear();
    found.reserve(total);
    for (const auto& share : shares) found.insert(found.end(), share.begin(), share.end());
}

} // namespace

// The last finds serve again when among is the very same list, compared by address, and the new
// search narrows the old one. After a run that left every game in, found_ is empty and stands for
// all games, so it can't be looked through.
bool GameFilter::Run(std::string_view query, const Games& among, const StopAsked& stop,
                     int threads) {
    GameSearch search(query);
    std::vector<uint32_t> found;
    if (search.IsEmpty()) {
        // With neither a query nor a list the result stays empty, and findsAll_ tells this from a
        // search without finds.
        if (among) found = *among;
    } else if (!findsAll_ && among == among_ && search.Narrows(search_)) {
        if (!LookAmong(found_, search, stop, threads, found)) return false;
    } else if (among) {
        if (!LookAmong(*among, search, stop, threads, found)) return false;
    } else if (!Scan(search, stop, threads, found)) {
        return false;
    }
    findsAll_ = search.IsEmpty() && !among;
    found_.swap(found);
    search_ = std::move(search);
    among_ = among;
    return true;
}

// Games count from 0 here and from 1 in the index, so FoldedStart(game + 1) is where a game begins
// and FoldedStart(game + 2) where it ends.
bool GameFilter::Scan(const GameSearch& search, const StopAsked& stop, int threads,
                      std::vector<uint32_t>& found) const {
    const size_t games = size_t(index_.GetGameCount());
    const std::string_view text = index_.FoldedText();
    const std::string_view word = search.LongestWord();
    std::vector<std::vector<uint32_t>> finds(size_t(std::max(threads, 1)));
    std::atomic<bool> stopped = false;
    RunInShares(games, threads, [&](int share, size_t begin, size_t end) {
        std::vector<uint32_t>& mine = finds[size_t(share)];
        const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end());
        for (size_t from = begin; from < end; from += Block) {
            // Relaxed order is enough: the flag just ends the work, and the finds of a stopped run
            // are dropped.
            if (stopped.load(std::memory_order_relaxed)) return;
            if (stop()) {
                stopped = true;
                return;
            }
            const size_t to = std::min(end, from + Block);
            if (word.empty()) {
                for (size_t game = from; game < to; ++game) {
                    if (search.MatchesFolded(index_.Folded(int(game) + 1))) mine.push_back(uint32_t(game));
                }
                continue;
            }
            // Only a game that holds the longest word can match: from one to the next.
            const char* const last = text.data() + index_.FoldedStart(int(to) + 1);
            const char* at = text.data() + index_.FoldedStart(int(from) + 1);
            size_t game = from;
            while (at < last) {
                at = searcher(at, last).first;
                if (at == last) break;
                // If games 1, 2 and 3 of the index begin at 0, 40 and 95, a hit at 50 moves game
                // from 0 to 1, and the search goes on at 95. So a game is tested once, however
                // often it holds the word.
                const size_t offset = size_t(at - text.data());
                while (index_.FoldedStart(int(game) + 2) <= offset) ++game;
                if (search.MatchesFolded(index_.Folded(int(game) + 1))) mine.push_back(uint32_t(game));
                at = text.data() + index_.FoldedStart(int(game) + 2);
            }
        }
    });
    if (stopped) return false;
    Join(finds, found);
    return true;
}

bool GameFilter::LookAmong(const std::vector<uint32_t>& games, const GameSearch& search,
                           const StopAsked& stop, int threads, std::vector<uint32_t>& found) const {
    std::vector<std::vector<uint32_t>> finds(size_t(std::max(threads, 1)));
    std::atomic<bool> stopped = false;
    RunInShares(games.size(), threads, [&](int share, size_t begin, size_t end) {
        std::vector<uint32_t>& mine = finds[size_t(share)];
        for (size_t i = begin; i < end; ++i) {
            // Looks at the first game of the share and then after each 4096; the flag comes first,
            // which saves calling stop once another share has seen it.
            if ((i - begin) % Block == 0 && (stopped.load(std::memory_order_relaxed) || stop())) {
                stopped = true;
                return;
            }
            if (search.MatchesFolded(index_.Folded(int(games[i]) + 1))) mine.push_back(games[i]);
        }
    });
    if (stopped) return false;
    Join(finds, found);
    return true;
}
