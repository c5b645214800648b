// What showing a game adds for its score: the lines of its movetext, the shown score with
// where each move stands, and the clocks of its moves, for every game of the real games.
#include <benchmark/benchmark.h>

#include "benchfiles.h"
#include "dataman.h"
#include "move_clocks.h"
#include "pape.h"
#include "shown_score.h"
#include "variation_tree.h"

namespace {

void BM_ReadScoreOfEveryGame(benchmark::State& state) {
    pgnDataMan store;
    store.LoadGames(JoinedCorpusFile());
    ParseAndPlayEngine engine;
    size_t moves = 0;
    for (auto _ : state) {
        moves = 0;
        for (int game = 1; game <= store.GetGameCount(); ++game) {
            engine.Reset(store.GetpGame(game), store.GetGameStart(game));
            const VariationTree tree = BuildVariationTree(engine);
            const ShownScore score(engine.GetSourceText(), tree);
            const MoveClocks clocks(engine.GetSourceText(), tree.MainLine(),
                                    engine.GetStart().setUp.position.tomove == 2);
            moves += score.Moves().size();
            benchmark::DoNotOptimize(clocks.Describe(1));
        }
    }
    state.counters["games"] = store.GetGameCount();
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["per_game_us"] = benchmark::Counter(
        static_cast<double>(store.GetGameCount()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadScoreOfEveryGame)->Unit(benchmark::kMillisecond);

} // namespace
