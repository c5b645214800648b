// The game list on the joined real games: opening the file (the list adds nothing to it until
// it is shown), reading the listed tags, counting the half-moves, and a keystroke's filter.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include <cstdlib>

#include "benchfiles.h"
#include "dataman.h"
#include "game_search.h"
#include "game_tag_index.h"
#include "half_move_counts.h"
#include "kovarin.h"

namespace {

const pgnDataMan& JoinedStore() {
    static const pgnDataMan store = [] {
        pgnDataMan loaded;
        loaded.LoadGames(JoinedCorpusFile());
        return loaded;
    }();
    return store;
}

const GameTagIndex& JoinedIndex() {
    static const GameTagIndex index = [] {
        GameTagIndex built;
        built.Build(JoinedStore());
        return built;
    }();
    return index;
}

void BM_OpenJoinedCorpus(benchmark::State& state) {
    const std::string& file = JoinedCorpusFile();
    int games = 0;
    for (auto _ : state) {
        pgnDataMan store;
        store.LoadGames(file);
        games = store.GetGameCount();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(file));
    state.counters["games"] = games;
}
BENCHMARK(BM_OpenJoinedCorpus)->Unit(benchmark::kMillisecond);

void BM_BuildGameListIndex(benchmark::State& state) {
    const pgnDataMan& store = JoinedStore();
    for (auto _ : state) {
        GameTagIndex index;
        index.Build(store);
        benchmark::DoNotOptimize(index.GetGameCount());
    }
    // The tag places, the sort order, the shown rows, a match bit and a half-move count.
    const double perGame = sizeof(GameTagIndex::Span) * ListTagCount + 4 + 4 + 0.125 + 4;
    state.counters["games"] = store.GetGameCount();
    state.counters["index_bytes_per_game"] = perGame;
}
BENCHMARK(BM_BuildGameListIndex)->Unit(benchmark::kMillisecond);

void BM_CountHalfMoves(benchmark::State& state) {
    const pgnDataMan& store = JoinedStore();
    for (auto _ : state) {
        HalfMoveCounts counts;
        counts.Start(store, [] {});
        counts.Wait();
        benchmark::DoNotOptimize(counts.Get(1));
    }
}
BENCHMARK(BM_CountHalfMoves)->Unit(benchmark::kMillisecond);

// One iteration is one keystroke of the query, typed from its first character to its last
// and again: each filters every game of the file afresh, as the list does.
void FilterKeystrokes(benchmark::State& state, std::string_view query) {
    const GameTagIndex& index = JoinedIndex();
    size_t typed = 0;
    int matches = 0;
    for (auto _ : state) {
        typed = typed % query.size() + 1;
        const GameSearch search(query.substr(0, typed));
        matches = 0;
        for (int game = 1; game <= index.GetGameCount(); ++game)
            matches += search.Matches(index.Tags(game));
        benchmark::DoNotOptimize(matches);
    }
    state.counters["games"] = index.GetGameCount();
}

void BM_FilterKeystroke_Prefixes(benchmark::State& state) {
    FilterKeystrokes(state, "white:capablanca year:1920-1929");
}
BENCHMARK(BM_FilterKeystroke_Prefixes)->Unit(benchmark::kMillisecond);

void BM_FilterKeystroke_Words(benchmark::State& state) {
    FilterKeystrokes(state, "kasparov karpov");
}
BENCHMARK(BM_FilterKeystroke_Words)->Unit(benchmark::kMillisecond);

// The viewer's Open of the joined file, up to its first game shown; with the game list shown,
// the list reads the new file's tags as well.
void OpenInViewer(benchmark::State& state, bool withList) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    lpCommandLine.clear();
    TKovApp app(ApplicationName);
    TKovWindow window(nullptr, ProgramTitle, TSize{1366, 768});
    window.Create();
    window.OpenFile(JoinedCorpusFile());
    if (withList) window.CMGameList();
    for (auto _ : state) window.OpenFile(JoinedCorpusFile());
    state.counters["games"] = window.Store().GetGameCount();
}

void BM_ViewerOpensJoinedCorpus(benchmark::State& state) {
    OpenInViewer(state, false);
}
BENCHMARK(BM_ViewerOpensJoinedCorpus)->Unit(benchmark::kMillisecond);

void BM_ViewerOpensJoinedCorpus_ListShown(benchmark::State& state) {
    OpenInViewer(state, true);
}
BENCHMARK(BM_ViewerOpensJoinedCorpus_ListShown)->Unit(benchmark::kMillisecond);

} // namespace
