// The game list's rows, worked out on a thread of their own so that the window never waits:
// the games that the search finds, in the order of the sorted column. A new request stops the
// one running; the filter narrows from the last result when it can, and the order is kept
// until the column or its direction change.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_filter.h"
#include "game_order.h"

class GameTagIndex;
class HalfMoveCounts;

class GameListRows {
  public:
    struct Request {
        std::string query; // UTF-8; see GameSearch
        GameOrderKey order;
        // The games to search among, such as those that reach a position; null for all.
        GameFilter::Games among;
        // Where set, works out among on the working thread first: a look-up that takes a while.
        std::function<GameFilter::Games()> findAmong;
    };
    struct Rows {
        Request request;
        // The games found, from 0, in the order asked.
        std::vector<uint32_t> games;
    };

    // index and halfMoves must outlive the rows and stay as they are; ready runs on the
    // working thread each time the rows of the latest request are there to Take.
    GameListRows(const GameTagIndex& index, const HalfMoveCounts& halfMoves,
                 std::function<void()> ready);
    ~GameListRows();
    GameListRows(const GameListRows&) = delete;
    GameListRows& operator=(const GameListRows&) = delete;

    // Starts working out request, dropping the one running.
    void Ask(Request request);
    // The rows of the latest request once they are there, each once.
    std::optional<Rows> Take();
    // Waits for the rows of the latest request; nothing when they were taken already.
    std::optional<Rows> Wait();
    // True when the latest request's rows are neither there nor taken.
    bool IsWorking() const;
    // Bytes held by the working thread, as of its last run.
    size_t GetMemoryUse() const { return memoryUse_; }

  private:
    void Work(std::stop_token stop);
    // The games filter found, in the order of orderKey_.
    std::vector<uint32_t> InOrder(const GameFilter& filter) const;

    const GameTagIndex& index_;
    const HalfMoveCounts& halfMoves_;
    std::function<void()> ready_;

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Request> asked_;
    std::optional<Rows> done_;
    bool working_ = false;
    // Counts the requests, so that a run knows when a newer one came.
    std::atomic<uint64_t> latest_ = 0;

    std::atomic<size_t> memoryUse_ = 0;

    // Owned by the working thread: every game in the order of orderKey_, empty for the order
    // of the file.
    std::vector<uint32_t> order_;
    std::optional<GameOrderKey> orderKey_;

    std::jthread thread_;
};
