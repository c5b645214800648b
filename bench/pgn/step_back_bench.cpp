// The viewer's Up key: each step back replays the game from its start, comments kept.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "benchfiles.h"
#include "dataman.h"
#include "pape.h"

namespace {

void BM_StepBackThroughEveryGame(benchmark::State& state) {
    pgnDataMan store;
    store.LoadGames(JoinedCorpusFile());
    // Every twentieth game, so that a run stays short.
    std::vector<int> games;
    for (int game = 1; game <= store.GetGameCount(); game += 20) games.push_back(game);
    ParseAndPlayEngine engine;
    long long steps = 0;
    for (auto _ : state) {
        steps = 0;
        for (int game : games) {
            engine.Reset(store.GetpGame(game));
            int code = 0;
            const int halfMoves = engine.CountMoves(&code) - 1;
            engine.Reset();
            for (int k = halfMoves; k >= 0; --k, ++steps) {
                engine.SetPositionToMove(k);
                benchmark::DoNotOptimize(engine.Comment.data());
            }
        }
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StepBackThroughEveryGame)->Unit(benchmark::kMillisecond);

} // namespace
