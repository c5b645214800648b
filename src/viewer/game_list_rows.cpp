/*
 * Works out which games a search finds and in what order, on one background thread. Ask leaves a
 * request under the mutex and raises latest_; Work takes it, brings the order up to date, runs the
 * filter and leaves the rows in done_, where Take or Wait fetches them once. A run compares
 * latest_ with the number it began with, and gives up once they differ.
 */
#include "game_list_rows.h"

#include <algorithm>
#include <numeric>

#include "game_filter.h"
#include "game_tag_index.h"
#include "work_shares.h"

GameListRows::GameListRows(const GameTagIndex& index, const HalfMoveCounts& halfMoves,
                           std::function<void()> ready)
    : index_(index), halfMoves_(halfMoves), ready_(std::move(ready)),
      thread_([this](std::stop_token stop) { Work(stop); }) {}

GameListRows::~GameListRows() {
    // The run going on stops at its next look.
    ++latest_;
    // thread_ is declared last, so it is destroyed, and thereby joined, before the members that
    // Work uses.
    thread_.request_stop();
    changed_.notify_all();
}

void GameListRows::Ask(Request request) {
    {
        const std::lock_guard lock(mutex_);
        asked_ = std::move(request);
        done_.reset();
        working_ = true;
        // Raised under the same lock that stores the request, so that Work reads a request
        // together with its own number.
        ++latest_;
    }
    changed_.notify_all();
}

std::optional<GameListRows::Rows> GameListRows::Take() {
    const std::lock_guard lock(mutex_);
    std::optional<Rows> rows = std::move(done_);
    done_.reset();
    return rows;
}

std::optional<GameListRows::Rows> GameListRows::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !working_; });
    std::optional<Rows> rows = std::move(done_);
    done_.reset();
    return rows;
}

// Rows that are done but not yet fetched still count as working.
bool GameListRows::IsWorking() const {
    const std::lock_guard lock(mutex_);
    return working_ || done_;
}

// Walks the kept order and picks the games found, which saves a sort: order_ 2, 0, 1 with 0 and 2
// found gives 2, 0. For the Number kind the found list is used as it stands, so it has to be
// ascending.
std::vector<uint32_t> GameListRows::InOrder(const GameFilter& filter) const {
    const std::vector<uint32_t>& found = filter.Found();
    std::vector<uint32_t> games;
    if (orderKey_->kind == GameOrderKey::Number) {
        if (filter.FindsAll()) {
            games.resize(size_t(index_.GetGameCount()));
            std::iota(games.begin(), games.end(), 0u);
        } else {
            games = found;
        }
        if (orderKey_->descending) std::reverse(games.begin(), games.end());
    } else if (filter.FindsAll()) {
        games = order_;
    } else {
        std::vector<bool> isFound(order_.size());
        for (const uint32_t game : found) isFound[game] = true;
        games.reserve(found.size());
        for (const uint32_t game : order_) {
            if (isFound[game]) games.push_back(game);
        }
    }
    return games;
}

void GameListRows::Work(std::stop_token stop) {
    GameFilter filter(index_);
    const int threads = SharesFor(size_t(index_.GetGameCount()), 16384);
    for (;;) {
        Request request;
        uint64_t mine = 0;
        {
            std::unique_lock lock(mutex_);
            if (!changed_.wait(lock, stop, [this] { return asked_.has_value(); })) return;
            request = std::move(*asked_);
            asked_.reset();
            mine = latest_;
        }
        const auto stale = [&] { return latest_.load(std::memory_order_relaxed) != mine; };
        if (request.findAmong) {
            request.among = request.findAmong();
            request.findAmong = nullptr;
            if (stale()) continue;
        }
        if (orderKey_ != request.order) {
            // The order of the file needs no list of its own.
            std::optional<std::vector<uint32_t>> order =
                request.order.kind == GameOrderKey::Number
                    ? std::vector<uint32_t>()
                    : OrderGames(index_, halfMoves_, request.order, stale);
            // order_ and orderKey_ change only together; a sort given up leaves the old pair
            // valid.
            if (!order) continue;
            order_ = std::move(*order);
            orderKey_ = request.order;
        }
        if (stale() || !filter.Run(request.query, request.among, stale, threads)) continue;
        memoryUse_ = order_.capacity() * sizeof(order_[0]) + filter.GetMemoryUse();
        Rows rows{std::move(request), InOrder(filter)};
        {
            const std::lock_guard lock(mutex_);
            // Looked at again under the lock: an Ask just before it would otherwise get the old
            // rows, with working_ false while its own request still waits.
            if (stale()) continue;
            done_ = std::move(rows);
            working_ = false;
        }
        changed_.notify_all();
        // Called without the lock, so that ready_ may itself call Take.
        ready_();
    }
}
