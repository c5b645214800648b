// The game list's position search beside the window: the games that reach a position found in
// the index and handed to the tag search, on the joined real games and on them repeated to 1.6
// million.
#include <benchmark/benchmark.h>

#include <string>

#include "benchfiles.h"
#include "dataman.h"
#include "game_filter.h"
#include "game_tag_index.h"
#include "position_filter.h"
#include "position_index.h"

namespace {

// After 1. e4, and after 1. e4 c5 2. Nf3 d6 3. d4.
const char* const Searched[] = {
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -",
    "rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq -",
};

void PositionSearch(benchmark::State& state, const std::string& file) {
    static pgnDataMan store;
    static std::string loaded;
    static PositionIndex index;
    static GameTagIndex tags;
    if (loaded != file) {
        store.LoadGames(file);
        index.Build(store);
        index.Wait();
        tags.Build(store);
        loaded = file;
    }
    PositionFilter position;
    position.SetIndex(&index);
    GameFilter filter(tags);
    for (auto _ : state) {
        position.Forget();
        position.Ask(Searched[state.range(0)]);
        filter.Run("", position.Among()(), [] { return false; }, 16);
        benchmark::DoNotOptimize(filter.Found().data());
    }
    state.counters["games"] = static_cast<double>(filter.Found().size());
    state.counters["of_games"] = store.GetGameCount();
}

void BM_PositionSearchJoinedCorpus(benchmark::State& state) {
    PositionSearch(state, JoinedCorpusFile());
}
BENCHMARK(BM_PositionSearchJoinedCorpus)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PositionSearchRepeatedCorpus(benchmark::State& state) {
    PositionSearch(state, RepeatedCorpusFile());
}
BENCHMARK(BM_PositionSearchRepeatedCorpus)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
