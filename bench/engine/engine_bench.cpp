// The engine with the real one installed (each benchmark skips, saying so, where none is):
// how soon the first line follows a new position, stepping ten half-moves a second for five
// seconds, and Analyse Game of a 40-move game over 1, 4 and all cores.
#include <benchmark/benchmark.h>

#include "child_process.h"
#include "engine_discovery.h"
#include "game_analysis.h"
#include "live_analysis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// Alekhine's win with White, 40 moves.
constexpr char Game[] =
    "d4 d5 Nf3 c5 c4 e6 cxd5 exd5 Nc3 Nc6 Bf4 Nf6 e3 c4 Be2 Bb4 O-O Bxc3 bxc3 Ne4 Qc2 f5 Nd2 O-O "
    "f3 Nxd2 Qxd2 Be6 Rab1 b6 Rfd1 Ne7 a4 Qe8 a5 b5 a6 Qc6 Qb2 Bd7 Qa3 Ng6 Be5 Rfe8 f4 Re6 g4 Ne7 "
    "e4 g6 exd5 Qxd5 Rf1 Bc6 Bf3 Qd7 d5 Bxd5 Rfd1 b4 Qxb4 Rb6 Qxe7 Qxe7 Bxd5+ Kf8 Bxa8 Qh4 Bg2 "
    "Rxb1 Rxb1 Qxg4 h3 Qg3 Bd4 Qxf4 Bxa7 Qd6 Ra1";

// The start position and the position after each half-move.
std::vector<FenPosition> GamePositions() {
    FenPosition position;
    position.position.SetStart();
    std::vector<FenPosition> positions{position};
    for (const QString& move : QString::fromLatin1(Game).split(u' ')) {
        const std::string text = move.toStdString();
        // A move that the rules refuse ends the program, because every position after it would be
        // wrong. The 79 half-moves of Game give 80 positions.
        if (!position.position.MakeStringMove(std::string_view(text))) std::abort();
        // The number goes up once Black has replied: after d4 it stays as it was, after d5 it is
        // one higher.
        if (position.position.tomove == 1) ++position.fullMoveNumber;
        positions.push_back(position);
    }
    return positions;
}

// Takes the first candidate, or an empty string when there is none. SkipWithError marks the
// benchmark but does not leave it, so the caller has to return on an empty result.
QString RealEngine(benchmark::State& state) {
    const QString engine = EngineCandidates({}).value(0);
    if (engine.isEmpty()) state.SkipWithError("no UCI engine installed (apt install stockfish)");
    return engine;
}

// Runs the event loop, looking every millisecond, without holding a core of its own.
bool RunUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > ms) loop.quit();
    });
    look.start(1);
    // A condition that holds already never enters the loop. Otherwise the answer is asked once
    // more after it, so false means that the time ran out with the condition still unmet.
    if (!done()) loop.exec();
    return done();
}

bool HasFirstLine(const LiveAnalysis& analysis) {
    const Analysis& current = analysis.Current();
    return !current.lines.empty() && !current.lines.front().moves.empty();
}

void BM_FirstLineAfterANewPosition(benchmark::State& state) {
    if (RealEngine(state).isEmpty()) return;
    LiveAnalysis analysis(EngineSettings::Defaults());
    const std::vector<FenPosition> positions = GamePositions();
    // An untimed first position, so that the engine's start is not counted in the first measured
    // wait.
    analysis.Analyse(positions[0], false);
    RunUntil([&] { return HasFirstLine(analysis); }, 10000);
    size_t next = 1;
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Since next starts at 1, the first timed position differs from the one already under
        // analysis. The 40 iterations take positions 1 to 40 of the 80, short of where the
        // remainder would wrap to the start.
        analysis.Analyse(positions[next++ % positions.size()], false);
        if (!RunUntil([&] { return HasFirstLine(analysis); }, 5000)) state.SkipWithError("no line in 5 s");
        const double seconds = clock.nsecsElapsed() / 1e9;
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_FirstLineAfterANewPosition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_TenPositionsASecondForFiveSeconds(benchmark::State& state) {
    if (RealEngine(state).isEmpty()) return;
    const std::vector<FenPosition> positions = GamePositions();
    for (auto _ : state) {
        LiveAnalysis analysis(EngineSettings::Defaults());
        QElapsedTimer clock;
        clock.start();
        // How late each step's timer fires: an event loop that the engine never holds up.
        double latest = 0;
        int steps = 0, processes = 0;
        QTimer step;
        // Qt's default coarse timer may stray by 5 %, here 5 ms, which would be counted as a late
        // event.
        step.setTimerType(Qt::PreciseTimer);
        qint64 due = 0;
        QObject::connect(&step, &QTimer::timeout, [&] {
            latest = std::max(latest, (clock.nsecsElapsed() - due) / 1e6);
            analysis.Analyse(positions[steps % positions.size()], false);
            ++steps;
            // Counted straight after each change of position, and the highest count is kept, so
            // that engines running side by side for a moment can show.
            processes = std::max(processes, ChildProcesses());
            // The next step is due 100 ms after this one ends, so neither the handler's own work
            // nor an earlier delay is charged to it. A handler that ends at 103 ms sets 203 ms;
            // firing at 205 ms is 2 ms late.
            due = clock.nsecsElapsed() + 100'000'000;
        });
        due = 100'000'000;
        step.start(100);
        // Fifty steps 100 ms apart take about 5 s. If the loop is held up, the run ends at the 10
        // s limit and the steps counter shows how many were made.
        RunUntil([&] { return steps >= 50; }, 10000);
        step.stop();
        state.counters["steps"] = steps;
        state.counters["latest_event_ms"] = latest;
        state.counters["engine_processes"] = processes;
    }
}
BENCHMARK(BM_TenPositionsASecondForFiveSeconds)->Unit(benchmark::kSecond)->Iterations(1);

void BM_AnalyseGame(benchmark::State& state) {
    const QString engine = RealEngine(state);
    if (engine.isEmpty()) return;
    const std::vector<FenPosition> positions = GamePositions();
    // Arg 0 stands for all cores, as idealThreadCount gives them; 1 and 4 are taken as they are.
    const int processes = state.range(0) == 0 ? QThread::idealThreadCount() : static_cast<int>(state.range(0));
    const GameAnalysisLimit limit{GameAnalysisLimit::Kind::Depth, EngineSettings::Defaults().gameDepth};
    int evaluated = 0;
    for (auto _ : state) {
        GameAnalysis analysis;
        bool finished = false;
        evaluated = 0;
        // Both signals are connected before Start, so that none sent early is missed.
        QObject::connect(&analysis, &GameAnalysis::evaluated, [&] { ++evaluated; });
        QObject::connect(&analysis, &GameAnalysis::finished, [&] { finished = true; });
        analysis.Start(engine, positions, false, limit, processes);
        // Waits at most 10 minutes. The result is not looked at: after a timeout the counter holds
        // the evaluations that arrived until then.
        RunUntil([&] { return finished; }, 600000);
    }
    state.counters["processes"] = processes;
    state.counters["positions"] = evaluated;
    state.counters["depth"] = limit.value;
}
BENCHMARK(BM_AnalyseGame)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // The timers and event loops of the benchmarks need an application object, so it is made
    // before any of them runs and outlives them all.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
