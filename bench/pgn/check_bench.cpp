// Find Errors on whole files: the structure of every game counted, every sound game replayed.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchfiles.h"
#include "dataman.h"
#include "gamecheck.h"

namespace {

struct HeldFile {
    pgnDataMan store;
    long long replayedHalfMoves = 0; // of the games whose structure is sound
};

// Loads the file and counts its half-moves ahead of the timed loop. Games are numbered from 1 in
// the store.
std::unique_ptr<HeldFile> Hold(const std::string& file) {
    auto held = std::make_unique<HeldFile>();
    held->store.LoadGames(file);
    ParseAndPlayEngine engine;
    for (int game = 1; game <= held->store.GetGameCount(); ++game) {
        engine.Reset(held->store.GetpGame(game));
        int code = CountNoError;
        const int count = engine.CountMoves(&code);
        // The count stands one above the number of half-moves, hence the 1 taken off. Games with a
        // structural error add nothing.
        if (code == CountNoError) held->replayedHalfMoves += count - 1;
    }
    return held;
}

void CheckFiles(benchmark::State& state, const std::vector<std::string>& files) {
    // Each store stays at one address on the heap while the vector grows.
    std::vector<std::unique_ptr<HeldFile>> held;
    long long games = 0, halfMoves = 0;
    for (const std::string& file : files) {
        held.push_back(Hold(file));
        games += held.back()->store.GetGameCount();
        halfMoves += held.back()->replayedHalfMoves;
    }
    ParseAndPlayEngine engine;
    int faulty = 0;
    for (auto _ : state) {
        // Starting from zero in each iteration makes the counter the number of faulty games in one
        // pass, not a sum over the passes.
        faulty = 0;
        for (const auto& file : held) {
            for (int game = 1; game <= file->store.GetGameCount(); ++game) {
                engine.Reset(file->store.GetpGame(game));
                faulty += !FindGameError(engine).empty();
            }
        }
    }
    // This flag multiplies a value by the iterations before dividing by the time, so the totals
    // must be those of one pass: 1000 games over 5 iterations in 2 seconds give 2500 games/s.
    const auto perSecond = benchmark::Counter::kIsIterationInvariantRate;
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), perSecond);
    state.counters["half-moves/s"] = benchmark::Counter(static_cast<double>(halfMoves), perSecond);
    state.counters["faulty"] = faulty;
}

void BM_CheckCorpus(benchmark::State& state) {
    CheckFiles(state, CorpusFiles());
}
BENCHMARK(BM_CheckCorpus)->Unit(benchmark::kMillisecond);

void BM_CheckSynthetic(benchmark::State& state) {
    CheckFiles(state, {SyntheticFile()});
}
// One iteration is a full pass over more than 100 MB, so the repeat count is fixed instead of left
// to the library.
BENCHMARK(BM_CheckSynthetic)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
