/*
 * Turns a store's loaded games into runs of position keys and answers queries by scanning those
 * runs from end to end. Build cuts the games into segments; each worker claims the next one from a
 * shared counter, replays its games and fills that segment's own slot, so no lock is needed while
 * building. The worker that completes the count sets ready_, which opens the index to queries. A
 * query makes the keys of the position and of its legal successors, collects the matching places,
 * settles doubtful ones by replay and keeps one hit per game.
 */
#include "position_index.h"

#include <algorithm>
#include <charconv>

#include "dataman.h"
#include "main_line_positions.h"
#include "tag_pairs.h"
#include "tagsection.h"

namespace {

// Games a worker indexes at a time: enough to keep the workers' hand-overs rare, few enough
// that they finish together.
constexpr int SegmentGames = 256;
// A query runs on several threads from this many positions on.
constexpr size_t PositionsForThreads = size_t{8} << 20;

int LeadingNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() ? value : 0;
}

// Any other value, "*" included, gives 0: the game still counts in MoveStats::games, but under
// none of the three results.
uint8_t ResultCode(std::string_view result) {
    if (result == "1-0") return 1;
    if (result == "1/2-1/2") return 2;
    if (result == "0-1") return 3;
    return 0;
}

void Count(MoveStats& stats, int result, int rating, int year) {
    ++stats.games;
    stats.whiteWins += result == 1;
    stats.draws += result == 2;
    stats.blackWins += result == 3;
    // Unrated games stay out of both the count and the sum, so they do not pull the average down.
    if (rating > 0) {
        ++stats.ratedGames;
        stats.ratingSum += rating;
    }
    stats.latestYear = std::max(stats.latestYear, year);
}

} // namespace

// Cancel comes first because running workers still use the old store and vectors. facts_ and
// segments_ get their full size before any worker starts and are not resized while workers run, so
// threads can write to different elements without a lock.
void PositionIndex::Build(const pgnDataMan& store, int threads, Progress progress) {
    Cancel();
    store_ = &store;
    games_ = store.GetGameCount();
    facts_.assign(static_cast<size_t>(games_), {});
    // Rounded up so that a shorter last run gets a segment too: 600 games make (600 + 255) / 256 =
    // 3 segments, for games 1-256, 257-512 and 513-600.
    segments_.assign(static_cast<size_t>((games_ + SegmentGames - 1) / SegmentGames), {});
    nextSegment_ = 0;
    gamesIndexed_ = 0;
    stopping_ = false;
    // Without segments no worker would ever set ready_, so an empty store is made ready here, and
    // progress runs on the caller's thread.
    if (games_ == 0) {
        ready_.store(true, std::memory_order_release);
        if (progress) progress(0, 0);
        return;
    }
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min<int>(threads, static_cast<int>(segments_.size()));
    // progress must not call Wait, Cancel or Build from a worker, as the worker would then join
    // itself.
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this, progress] { Work(progress); });
}

void PositionIndex::Cancel() {
    // Workers look at this flag only between segments, so Wait lasts until the segments in hand
    // are done.
    stopping_ = true;
    Wait();
    // The workers have ended by now; the exclusive lock waits for the queries, which read store_,
    // facts_ and segments_ until they return. ready_ falls under the same lock, so a query let in
    // afterwards finds nothing.
    const std::unique_lock lock(reading_);
    ready_ = false;
    segments_.clear();
    segments_.shrink_to_fit();
    facts_.clear();
    facts_.shrink_to_fit();
    games_ = 0;
    store_ = nullptr;
}

void PositionIndex::Wait() {
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void PositionIndex::Work(Progress progress) {
    std::vector<PositionKey> scratch;
    for (;;) {
        const size_t segment = nextSegment_.fetch_add(1);
        if (segment >= segments_.size() || stopping_) return;
        IndexSegment(segment, scratch);
        const int first = static_cast<int>(segment) * SegmentGames;
        const int indexed = std::min(SegmentGames, games_ - first);
        // fetch_add returns the count before the addition, so adding indexed again gives the new
        // total, and just one worker sees it reach games_. Of 600 games, segment 2 has first = 512
        // and adds min(256, 88) = 88.
        const int done = gamesIndexed_.fetch_add(indexed) + indexed;
        // The worker that indexes the last games makes the index ready.
        if (done == games_) ready_.store(true, std::memory_order_release);
        if (progress) progress(done, games_);
    }
}

void PositionIndex::IndexSegment(size_t index, std::vector<PositionKey>& scratch) {
    Segment& segment = segments_[index];
    segment.firstGame = static_cast<int>(index) * SegmentGames + 1;
    const int last = std::min(games_, segment.firstGame + SegmentGames - 1);
    // One entry per game and one for the end: games 513 to 600 need 600 - 513 + 2 = 89.
    segment.starts.reserve(static_cast<size_t>(last - segment.firstGame + 2));
    scratch.clear();
    ParseAndPlayEngine engine;
    for (int game = segment.firstGame; game <= last; ++game) {
        segment.starts.push_back(static_cast<uint32_t>(scratch.size()));
        const std::string_view whole = store_->GetLoadedText(game);
        GameFacts& facts = facts_[static_cast<size_t>(game - 1)];
        // A tag given twice keeps its last value; a missing one leaves the 0 that Build put there.
        ForEachTagPair(whole, [&](const TagPair& pair) {
            if (pair.name == "WhiteElo")
                facts.whiteElo = static_cast<uint16_t>(LeadingNumber(pair.value));
            else if (pair.name == "BlackElo")
                facts.blackElo = static_cast<uint16_t>(LeadingNumber(pair.value));
            else if (pair.name == "Date")
                facts.year = static_cast<int16_t>(LeadingNumber(pair.value));
            else if (pair.name == "Result")
                facts.result = ResultCode(pair.value);
        });
        const GameStart start = ReadGameStart(whole);
        ReplayMainLine(engine, whole.substr(ScanTagSection(whole)), start,
                       [&](int, const Position& position) {
                           scratch.push_back(key_(position, start.chess960));
                           return true;
                       });
    }
    // This closing entry lets a query read starts[local + 1] for the segment's last game as well.
    segment.starts.push_back(static_cast<uint32_t>(scratch.size()));
    // The copy is allocated for a known size, while scratch keeps its grown capacity for the
    // worker's next segment.
    segment.keys.assign(scratch.begin(), scratch.end());
}

std::vector<PositionIndex::Hit>
PositionIndex::VerifiedHits(const Position& position, bool chess960,
                            const std::vector<MoveAndResult>& moves) const {
    // Both callers hold reading_ shared, so the index cannot be forgotten between this test and
    // the last use of store_.
    if (!Ready()) return {};
    const PositionKey key = key_(position, chess960);
    std::vector<PositionKey> childKeys;
    // Kept in the order of moves, so that an index into childKeys is also an index into moves.
    for (const MoveAndResult& move : moves) childKeys.push_back(key_(move.after, chess960));

    // Every place of the key, the move from it where its next key is a legal move's; the
    // others (a game's last position, or a key that collides) are replayed below.
    struct Candidate {
        Hit hit;
        bool checked;
    };
    auto scan = [&](size_t from, size_t to, std::vector<Candidate>& out) {
        for (size_t s = from; s < to; ++s) {
            const Segment& segment = segments_[s];
            const PositionKey* keys = segment.keys.data();
            const size_t count = segment.keys.size();
            for (size_t i = 0; i < count; ++i) {
                if (keys[i] != key) continue;
                // Finds the last game that starts at or before i. With starts {0, 40, 90} and i =
                // 40, the first entry above is at index 2, so local is 1 and the half-move is 40 -
                // 40 = 0.
                const size_t local = static_cast<size_t>(
                    std::upper_bound(segment.starts.begin(), segment.starts.end(), i) -
                    segment.starts.begin() - 1);
                Candidate found{{segment.firstGame + static_cast<int>(local),
                                 static_cast<int>(i - segment.starts[local]), -1},
                                false};
                // The next key must belong to the same game. In that example i = 39 fails, 40 < 40
                // being false: key 40 is the next game's first position, not the result of a move.
                if (i + 1 < segment.starts[local + 1]) {
                    const auto next = std::find(childKeys.begin(), childKeys.end(), keys[i + 1]);
                    if (next != childKeys.end()) {
                        found.hit.move = static_cast<int>(next - childKeys.begin());
                        found.checked = true;
                    }
                }
                out.push_back(found);
            }
        }
    };
    std::vector<Candidate> candidates;
    const size_t threads =
        PositionCount() < PositionsForThreads
            ? 1
            : std::min<size_t>(segments_.size(), std::max(1u, std::thread::hardware_concurrency()));
    if (threads == 1) {
        scan(0, segments_.size(), candidates);
    } else {
        std::vector<std::vector<Candidate>> parts(threads);
        std::vector<std::thread> scanners;
        for (size_t t = 0; t < threads; ++t)
            scanners.emplace_back([&, t] {
                // Neighbouring threads share a bound, so no segment is missed or scanned twice: 10
                // segments on 4 threads split into 0-2, 2-5, 5-7 and 7-10, each upper bound
                // excluded.
                scan(t * segments_.size() / threads, (t + 1) * segments_.size() / threads,
                     parts[t]);
            });
        for (std::thread& scanner : scanners) scanner.join();
        // Joined in thread order, the candidates stay in game order, on which the skipping of
        // repeated games below relies.
        for (const auto& part : parts)
            candidates.insert(candidates.end(), part.begin(), part.end());
    }

    ParseAndPlayEngine engine;
    // Compares the positions themselves at the hit's half-move, then goes one half-move further to
    // learn the move played. hit.move stays -1 when the game ends there or its next position is no
    // legal move's result.
    auto replayed = [&](Hit& hit) {
        const std::string_view whole = store_->GetLoadedText(hit.game);
        const GameStart start = ReadGameStart(whole);
        bool same = false;
        ReplayMainLine(engine, whole.substr(ScanTagSection(whole)), start,
                       [&](int reached, const Position& now) {
                           if (reached == hit.halfMove) same = SamePosition(now, position);
                           if (reached == hit.halfMove + 1)
                               for (size_t m = 0; m < moves.size(); ++m)
                                   if (SamePosition(moves[m].after, now))
                                       hit.move = static_cast<int>(m);
                           return reached < hit.halfMove || (reached == hit.halfMove && same);
                       });
        return same;
    };
    std::vector<Hit> hits;
    for (Candidate& candidate : candidates) {
        // The first time a game reaches the position is the one that counts.
        if (!hits.empty() && hits.back().game == candidate.hit.game) continue;
        // A candidate that fails its replay adds no hit, so a later place in the same game still
        // gets its turn.
        if (candidate.checked || replayed(candidate.hit)) hits.push_back(candidate.hit);
    }
    return hits;
}

std::vector<GameReach> PositionIndex::GamesReaching(const Position& position, bool chess960) const {
    const std::shared_lock lock(reading_);
    std::vector<GameReach> reaching;
    // The legal moves are not part of the answer; they spare a replay wherever the next key
    // matches one of them.
    for (const Hit& hit : VerifiedHits(position, chess960, LegalMovesWithResults(position)))
        reaching.push_back({hit.game, hit.halfMove});
    return reaching;
}

PositionTree PositionIndex::TreeOf(const Position& position, bool chess960) const {
    const std::shared_lock lock(reading_);
    const std::vector<MoveAndResult> moves = LegalMovesWithResults(position);
    std::vector<MoveStats> played(moves.size());
    PositionTree tree;
    for (const Hit& hit : VerifiedHits(position, chess960, moves)) {
        const GameFacts& facts = facts_[static_cast<size_t>(hit.game - 1)];
        const int rating = position.tomove == 1 ? facts.whiteElo : facts.blackElo;
        Count(tree.reached, facts.result, rating, facts.year);
        // A game without a known next move counts in reached but under no move, so the moves'
        // games may add up to less than reached.games.
        if (hit.move >= 0)
            Count(played[static_cast<size_t>(hit.move)], facts.result, rating, facts.year);
    }
    for (size_t m = 0; m < moves.size(); ++m)
        if (played[m].games)
            tree.moves.push_back(
                {moves[m].move, WriteSan(position, moves[m].move, moves[m].after), played[m]});
    std::sort(tree.moves.begin(), tree.moves.end(), [](const TreeMove& a, const TreeMove& b) {
        return a.stats.games != b.stats.games ? a.stats.games > b.stats.games : a.san < b.san;
    });
    return tree;
}

size_t PositionIndex::PositionCount() const {
    if (!Ready()) return 0;
    size_t count = 0;
    for (const Segment& segment : segments_) count += segment.keys.size();
    return count;
}

size_t PositionIndex::MemoryUse() const {
    size_t bytes = facts_.capacity() * sizeof(GameFacts) + segments_.capacity() * sizeof(Segment);
    // Until the index is ready, workers may still be filling the segments' vectors, so only the
    // two arrays sized by Build are counted.
    if (!Ready()) return bytes;
    for (const Segment& segment : segments_)
        bytes += segment.keys.capacity() * sizeof(PositionKey) +
                 segment.starts.capacity() * sizeof(uint32_t);
    return bytes;
}
