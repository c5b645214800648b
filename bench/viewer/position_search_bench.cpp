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
#include "searched_positions.h"

namespace {

const std::string_view Searched[] = {AfterE4Fen, SicilianFen};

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
