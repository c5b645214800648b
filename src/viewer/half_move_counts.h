// The number of half-moves of every game of the store, counted on a thread of its own, so
// that the list shows its rows at once and the counts as they come.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class pgnDataMan;

class HalfMoveCounts {
  public:
    HalfMoveCounts() = default;
    ~HalfMoveCounts() { Stop(); }
    HalfMoveCounts(const HalfMoveCounts&) = delete;
    HalfMoveCounts& operator=(const HalfMoveCounts&) = delete;

    // Starts counting the games of store, which must keep its texts until Stop; progress runs
    // on the counting thread now and then and once at the end.
    void Start(const pgnDataMan& store, std::function<void()> progress);
    // Ends the counting and forgets the counts.
    void Stop();
    // Waits until every game is counted.
    void Wait();

    // The half-moves of game (from 1), results not counted; -1 while not yet counted.
    int Get(int game) const;
    size_t GetMemoryUse() const { return size_t(games_) * sizeof(counts_[0]); }

  private:
    std::unique_ptr<std::atomic<int32_t>[]> counts_;
    int games_ = 0;
    std::jthread counter_;
};
