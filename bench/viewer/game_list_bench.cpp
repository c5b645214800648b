// The game list on the real games joined into one file (83,179 games, Arg 1) and that file
// 19 times over (1.58 M games, Arg 19): opening the file, reading the listed tags, counting the
// half-moves, and the list as a user meets it: each key of a search typed and erased, a burst
// of keys, each key of a position's FEN, a sort by a column. Those are timed from the key or
// the click until the rows and the count are final (manual time), beside the longest the
// window's thread was kept from its events meanwhile (longest_wait_ms). Last, the viewer's
// start with a file named on its command line, and its Open of the joined file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include "benchfiles.h"
#include "dataman.h"
#include "game_list_window.h"
#include "game_tag_index.h"
#include "half_move_counts.h"
#include "kovarin.h"
#include "platform/qt_app.h"
#include "position_index.h"
#include "searched_positions.h"

namespace {

// The joined file copies times over; removed when the run ends.
class RepeatedFile {
  public:
    explicit RepeatedFile(int copies)
        : path((std::filesystem::temp_directory_path() /
                ("tolvar-bench-list-" + std::to_string(copies) + "-" +
                 std::to_string(getpid()) + ".pgn"))
                   .string()) {
        std::ifstream in(JoinedCorpusFile(), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        std::ofstream out(path, std::ios::binary);
        for (int k = 0; k < copies; ++k) out << text;
    }
    ~RepeatedFile() { std::filesystem::remove(path); }
    const std::string path;
};

const std::string& FileOf(int copies) {
    static std::map<int, std::unique_ptr<RepeatedFile>> files;
    auto& file = files[copies];
    if (!file) file = std::make_unique<RepeatedFile>(copies);
    return file->path;
}

const pgnDataMan& StoreOf(int copies) {
    static std::map<int, std::unique_ptr<pgnDataMan>> stores;
    auto& store = stores[copies];
    if (!store) {
        store = std::make_unique<pgnDataMan>();
        store->LoadGames(FileOf(copies));
    }
    return *store;
}

void BM_OpenFile(benchmark::State& state) {
    const std::string& file = FileOf(int(state.range(0)));
    int games = 0;
    for (auto _ : state) {
        pgnDataMan store;
        store.LoadGames(file);
        games = store.GetGameCount();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(file));
    state.counters["games"] = games;
}
BENCHMARK(BM_OpenFile)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildGameListIndex(benchmark::State& state) {
    const pgnDataMan& store = StoreOf(int(state.range(0)));
    for (auto _ : state) {
        GameTagIndex index;
        index.Build(store);
        benchmark::DoNotOptimize(index.GetGameCount());
    }
    state.counters["games"] = store.GetGameCount();
}
BENCHMARK(BM_BuildGameListIndex)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond);

void BM_CountHalfMoves(benchmark::State& state) {
    const pgnDataMan& store = StoreOf(int(state.range(0)));
    for (auto _ : state) {
        HalfMoveCounts counts;
        counts.Start(store, [] {});
        counts.Wait();
        benchmark::DoNotOptimize(counts.Get(1));
    }
}
BENCHMARK(BM_CountHalfMoves)->Arg(1)->Unit(benchmark::kMillisecond);

// A list that answers at once is final as soon as its call returns.
template <class Model> bool Final(const Model& model) {
    if constexpr (requires { model.IsSettled(); })
        return model.IsSettled();
    else
        return true;
}

// The window's thread ticks a timer every millisecond; the longest gap between two ticks is
// the longest that any event there waited.
class BusyWatch {
  public:
    BusyWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
        Restart();
    }
    void Restart() {
        clock_.start();
        last_ = 0;
        longest_ = 0;
    }
    void Tick() {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    double LongestMs() {
        Tick();
        return double(longest_) / 1e6;
    }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// The game list of a store, shown on the offscreen screen.
class ShownList {
  public:
    explicit ShownList(const pgnDataMan& store)
        : store_(store), window_(nullptr, store, [](int, int) {}) {
        window_.Open(1, 0);
        Settle();
    }
    QLineEdit& Field() { return *window_.SearchField(); }
    // The position search asks an index of the store's positions, built the first time.
    void SeekPositions() {
        if (positions_.Ready()) return;
        positions_.Build(store_);
        positions_.Wait();
        window_.SeekPositions(&positions_, [] { return Position(); });
    }
    QTableView& Table() { return *window_.Table(); }
    // Runs the window's events for about ms milliseconds.
    static void RunFor(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    void Settle() {
        while (!Final(window_.Model())) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }

  private:
    const pgnDataMan& store_;
    PositionIndex positions_;
    GameListWindow window_;
};

ShownList& ListOf(int copies) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureQtApplication();
    // Never destroyed: Qt's own state goes before the program's statics at its end.
    static auto& lists = *new std::map<int, std::unique_ptr<ShownList>>;
    auto& list = lists[copies];
    if (!list) list = std::make_unique<ShownList>(StoreOf(copies));
    return *list;
}

constexpr std::string_view Query = "kasparov";

// One iteration is one key: query typed from its first letter to its last, then erased
// letter by letter, each key once the list has answered the one before.
void TimeKeys(benchmark::State& state, ShownList& list, std::string_view query) {
    BusyWatch watch;
    double longest = 0;
    size_t step = 0;
    for (auto _ : state) {
        const bool typing = step < query.size();
        watch.Restart();
        QElapsedTimer clock;
        clock.start();
        if (typing)
            list.Field().insert(QString(QChar(query[step])));
        else
            list.Field().backspace();
        list.Settle();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        longest = std::max(longest, watch.LongestMs());
        step = (step + 1) % (2 * query.size());
    }
    list.Field().clear();
    list.Settle();
    state.counters["longest_wait_ms"] = longest;
}

void BM_ListSearchKey(benchmark::State& state) {
    TimeKeys(state, ListOf(int(state.range(0))), Query);
}
// Each run the same keys: the query typed and erased once.
BENCHMARK(BM_ListSearchKey)
    ->Arg(1)
    ->Arg(19)
    ->UseManualTime()
    ->Iterations(2 * Query.size())
    ->Unit(benchmark::kMillisecond);

// One iteration is the query typed as a burst, a key every 40 ms: the time from the last key
// until the list is final, and the longest wait of the window's events over the burst.
void BM_ListSearchBurst(benchmark::State& state) {
    ShownList& list = ListOf(int(state.range(0)));
    BusyWatch watch;
    double longest = 0;
    for (auto _ : state) {
        watch.Restart();
        QElapsedTimer clock;
        for (const char c : Query) {
            if (c == Query.back()) clock.start();
            list.Field().insert(QString(QChar(c)));
            if (c != Query.back()) ShownList::RunFor(40);
        }
        list.Settle();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        longest = std::max(longest, watch.LongestMs());
        list.Field().clear();
        list.Settle();
    }
    state.counters["longest_wait_ms"] = longest;
}
BENCHMARK(BM_ListSearchBurst)
    ->Arg(1)
    ->Arg(19)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

const std::string AfterE4 = "position: " + std::string(AfterE4Fen);
const std::string Sicilian = "position: " + std::string(SicilianFen);

// The keys of a position search, typed and erased; the FEN's last keys each ask the index
// anew.
void BM_ListPositionKey(benchmark::State& state, std::string_view query) {
    ShownList& list = ListOf(int(state.range(0)));
    list.SeekPositions();
    TimeKeys(state, list, query);
}
BENCHMARK_CAPTURE(BM_ListPositionKey, after_e4, AfterE4)
    ->Arg(1)
    ->Arg(19)
    ->UseManualTime()
    ->Iterations(2 * AfterE4.size())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListPositionKey, sicilian, Sicilian)
    ->Arg(1)
    ->Arg(19)
    ->UseManualTime()
    ->Iterations(2 * Sicilian.size())
    ->Unit(benchmark::kMillisecond);

// One iteration is a click on a column's heading, by turns the names, the date, the event and
// an Elo, either way.
void BM_ListSort(benchmark::State& state) {
    ShownList& list = ListOf(int(state.range(0)));
    const struct {
        int column;
        Qt::SortOrder order;
    } sorts[] = {
        {GameListModel::WhiteColumn, Qt::AscendingOrder},
        {GameListModel::BlackColumn, Qt::DescendingOrder},
        {GameListModel::DateColumn, Qt::AscendingOrder},
        {GameListModel::EventColumn, Qt::DescendingOrder},
        {GameListModel::WhiteEloColumn, Qt::DescendingOrder},
        {GameListModel::NumberColumn, Qt::AscendingOrder},
    };
    BusyWatch watch;
    double longest = 0;
    size_t step = 0;
    for (auto _ : state) {
        watch.Restart();
        QElapsedTimer clock;
        clock.start();
        list.Table().sortByColumn(sorts[step].column, sorts[step].order);
        list.Settle();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        longest = std::max(longest, watch.LongestMs());
        step = (step + 1) % std::size(sorts);
    }
    list.Table().sortByColumn(GameListModel::NumberColumn, Qt::AscendingOrder);
    list.Settle();
    state.counters["longest_wait_ms"] = longest;
}
// Each run every sort of the table once.
BENCHMARK(BM_ListSort)->Arg(1)->Arg(19)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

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

// One iteration is a start of the viewer with the file on its command line, from the
// application's making until the first game is painted.
void BM_StartUpShowsTheNamedFile(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string& file = FileOf(int(state.range(0)));
    int games = 0;
    for (auto _ : state) {
        lpCommandLine = file;
        QElapsedTimer clock;
        clock.start();
        TKovApp app(ApplicationName);
        QTimer look;
        look.setTimerType(Qt::PreciseTimer);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* window = static_cast<TKovWindow*>(app.GetMainWindow());
            // The caption names the file once its first game is shown.
            if (!window || window->GetCaption() == ProgramTitle) return;
            window->UpdateWindow();
            games = window->Store().GetGameCount();
            look.stop();
            QCoreApplication::exit(0);
        });
        look.start(1);
        app.Run();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    lpCommandLine.clear();
    state.counters["games"] = games;
}
BENCHMARK(BM_StartUpShowsTheNamedFile)
    ->Arg(1)
    ->Arg(19)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
