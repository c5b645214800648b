// Reading files into games: the store's load, and the splitting alone as a streaming reader
// does it.
#include <benchmark/benchmark.h>

#include "benchfiles.h"
#include "dataman.h"
#include "filereader.h"
#include "gamesplitter.h"

namespace {

void LoadFiles(benchmark::State& state, const std::vector<std::string>& files) {
    long long bytes = 0;
    // The sizes are summed before the loop, so the file system queries are not timed.
    for (const std::string& file : files) bytes += FileSize(file);
    int games = 0;
    for (auto _ : state) {
        games = 0;
        for (const std::string& file : files) {
            // A new store for each file means that every load starts empty; its destruction falls
            // within the timed loop too.
            pgnDataMan store;
            store.LoadGames(file);
            games += store.GetGameCount();
        }
    }
    // The library wants the bytes of the whole run here, hence the product with the iterations;
    // the games counter below holds one pass.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["games"] = games;
}

void BM_LoadCorpus(benchmark::State& state) {
    LoadFiles(state, CorpusFiles());
}
BENCHMARK(BM_LoadCorpus)->Unit(benchmark::kMillisecond);

void BM_LoadSynthetic(benchmark::State& state) {
    LoadFiles(state, {SyntheticFile()});
}
BENCHMARK(BM_LoadSynthetic)->Unit(benchmark::kMillisecond);

// No store is filled here: the blocks go straight to the splitter, whose callback only counts.
void BM_SplitSynthetic(benchmark::State& state) {
    const std::string& file = SyntheticFile();
    long long games = 0;
    for (auto _ : state) {
        games = 0;
        PgnGameSplitter splitter([&](std::string_view) { ++games; });
        ReadFileInBlocks(file, [&](std::string_view block) {
            splitter.Feed(block);
            return true;
        });
        // The last game has no following game to end it, so it is handed over only here, and the
        // count needs this call.
        splitter.Finish();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(file));
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_SplitSynthetic)->Unit(benchmark::kMillisecond);

} // namespace
