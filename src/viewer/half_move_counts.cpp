/*
 * Replays the games one after another on a background thread and publishes each count through an
 * atomic slot that starts at -1. Start and Stop replace the array itself, so they and Get belong
 * on one thread.
 */
#include "half_move_counts.h"

#include "dataman.h"
#include "pape.h"
#include "tagsection.h"

namespace {

// As the move bar counts them; a game that is not replayed has none.
int CountHalfMoves(ParseAndPlayEngine& engine, const pgnDataMan& store, int game) {
    const char* text = store.GetpHeader(game);
    engine.Reset(text + ScanTagSection(text), store.GetGameStart(game));
    if (!engine.GetStart().Playable()) return 0;
    int code = CountNoError;
    const int counted = engine.CountMoves(&code);
    // The count takes the result for one more.
    return code == CountNoError || code == CountMovesAfterGameOver ? counted - 1 : counted;
}

} // namespace

void HalfMoveCounts::Start(const pgnDataMan& store, std::function<void()> progress) {
    // An earlier count must have ended before its array is replaced.
    Stop();
    games_ = store.GetGameCount();
    counts_ = std::make_unique<std::atomic<int32_t>[]>(static_cast<size_t>(games_));
    for (int i = 0; i < games_; ++i) counts_[size_t(i)].store(-1, std::memory_order_relaxed);
    counter_ = std::jthread([this, &store, progress = std::move(progress)](std::stop_token stop) {
        ParseAndPlayEngine engine;
        constexpr int Batch = 4096;
        for (int game = 1; game <= games_ && !stop.stop_requested(); ++game) {
            counts_[size_t(game) - 1].store(CountHalfMoves(engine, store, game),
                                            std::memory_order_release);
            // With 10000 games progress runs after games 4096, 8192 and 10000; with none it does
            // not run. It must not call Stop, which would have the thread join itself.
            if (game % Batch == 0 || game == games_) progress();
        }
    });
}

void HalfMoveCounts::Stop() {
    if (counter_.joinable()) {
        // The request is seen between games, so this waits for the game in hand. The array may go
        // only after the join, as the thread writes to it.
        counter_.request_stop();
        counter_.join();
    }
    counts_.reset();
    games_ = 0;
}

void HalfMoveCounts::Wait() {
    if (counter_.joinable()) counter_.join();
}

int HalfMoveCounts::Get(int game) const {
    if (game < 1 || game > games_) return -1;
    // Acquire pairs with the thread's release store.
    return counts_[size_t(game) - 1].load(std::memory_order_acquire);
}
