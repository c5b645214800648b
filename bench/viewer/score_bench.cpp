// What showing a game adds for its score: the lines of its movetext, the score as the pane sets
// it, the opening's names along the main line and the clocks of its moves, for every game of the
// real games.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "benchfiles.h"
#include "dataman.h"
#include "move_clocks.h"
#include "pape.h"
#include "opening_book.h"
#include "score_document.h"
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
            const ScoreDocument score(engine.GetSourceText(), tree, engine.GetStart());
            const auto openings = OpeningNamesAlong(engine.GetSourceText(), engine.GetStart());
            const MoveClocks clocks(engine.GetSourceText(), tree.MainLine(),
                                    engine.GetStart().setUp.position.tomove == 2);
            moves += static_cast<size_t>(
                std::count_if(score.Runs().begin(), score.Runs().end(), [](const ScoreRun& run) {
                    return run.kind == ScoreRun::Kind::Move;
                }));
            benchmark::DoNotOptimize(openings.size());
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
