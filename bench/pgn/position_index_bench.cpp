// The position index: built over the joined real games on every core, and the tree of moves of
// a few positions asked of it, there and on the games repeated to 1.6 million.
#include <benchmark/benchmark.h>

#include <string>

#include "benchfiles.h"
#include "dataman.h"
#include "position_index.h"

namespace {

// Keeps one store for all callers and loads only when the file name changes, so the library's
// repeated calls of a benchmark do not read the file again. Another file goes into the same
// object, which references handed out earlier also see.
const pgnDataMan& LoadedStore(const std::string& file) {
    static pgnDataMan store;
    static std::string loaded;
    if (loaded != file) {
        store.LoadGames(file);
        loaded = file;
    }
    return store;
}

void BM_IndexJoinedCorpus(benchmark::State& state) {
    const pgnDataMan& store = LoadedStore(JoinedCorpusFile());
    // The index outlives the iterations: only the first build starts from a new one, and the
    // counters below describe the last.
    PositionIndex index;
    for (auto _ : state) {
        index.Build(store);
        // Build leaves work to be waited for; without this the timing would stop too early and the
        // counters could be read from an unfinished index.
        index.Wait();
    }
    state.counters["games"] = store.GetGameCount();
    state.counters["positions"] = static_cast<double>(index.PositionCount());
    state.counters["bytes_per_position"] =
        static_cast<double>(index.MemoryUse()) / static_cast<double>(index.PositionCount());
    state.counters["index_share_of_file"] =
        static_cast<double>(index.MemoryUse()) / static_cast<double>(FileSize(JoinedCorpusFile()));
}
// Real time, because the thread that is measured spends much of the build waiting for others.
BENCHMARK(BM_IndexJoinedCorpus)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start, after 1. e4 and after 1. e4 c5 2. Nf3 d6 3. d4.
const char* const Queried[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -",
    "rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq -",
};

void TreeQueries(benchmark::State& state, const std::string& file) {
    const pgnDataMan& store = LoadedStore(file);
    static PositionIndex index;
    static const pgnDataMan* indexed = nullptr;
    if (indexed != &store) {
        index.Build(store);
        index.Wait();
        indexed = &store;
    }
    Position position;
    // The benchmark's argument picks the position, so it has to stay within 0 to 2, the bounds of
    // both DenseRange calls.
    ReadPositionFen(Queried[state.range(0)], false, position);
    int games = 0;
    for (auto _ : state) games = index.TreeOf(position, false).reached.games;
    state.counters["games"] = games;
    state.counters["positions"] = static_cast<double>(index.PositionCount());
}

void BM_TreeJoinedCorpus(benchmark::State& state) {
    TreeQueries(state, JoinedCorpusFile());
}
BENCHMARK(BM_TreeJoinedCorpus)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TreeRepeatedCorpus(benchmark::State& state) {
    TreeQueries(state, RepeatedCorpusFile());
}
BENCHMARK(BM_TreeRepeatedCorpus)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
