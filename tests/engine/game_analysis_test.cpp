// Analyse Game against the fake engine: each result at its half-move, cancel, and engines that
// die on the way or never start.
#include "engine_test_support.h"
#include "game_analysis.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Positions that the fake engine tells apart: move numbers 1, 1, 2, 2… with White and Black
// to move in turn.
std::vector<FenPosition> Positions(int count) {
    std::vector<FenPosition> positions;
    // Index 5 gives move 5 / 2 + 1 = 3 with Black to move.
    for (int i = 0; i < count; ++i) positions.push_back(StartWithNumber(i / 2 + 1, i % 2 == 0));
    return positions;
}

// Collects what one run signals. The connections capture this, so a run has to stay where it was
// built. An empty complete means that finished has not come yet.
struct AnalysisRun {
    GameAnalysis analysis;
    std::map<int, MoveEvaluation> results;
    std::optional<bool> complete;
    QString why;
    int lastProgress = -1;

    AnalysisRun() {
        // Bounds for a loaded machine, where a script engine may start slowly; runs end sooner.
        analysis.SetTimeouts({30000, 10000});
        QObject::connect(&analysis, &GameAnalysis::evaluated, [this](int index, const MoveEvaluation& e) {
            // The map would quietly overwrite a second result for the same half-move, so it is
            // caught here.
            EXPECT_FALSE(results.count(index)) << "twice: " << index;
            results[index] = e;
        });
        QObject::connect(&analysis, &GameAnalysis::progressed, [this](int done, int) { lastProgress = done; });
        QObject::connect(&analysis, &GameAnalysis::finished, [this](bool done, const QString& reason) {
            complete = done;
            why = reason;
        });
    }
    // Well past the timeouts set above, so an engine that hangs is given up by the analysis first;
    // false means that finished never came.
    bool Finished() { return WaitFor([this] { return complete.has_value(); }, 90000); }
};

TEST(GameAnalysis, PutsEachResultAtItsHalfMove) {
    const auto environment = FakeEngine("normal");
    AnalysisRun run;
    std::vector<FenPosition> positions = Positions(12);
    // The thirteenth position is already mate: it gets an end where the others get a score, and
    // still counts as a result and as progress.
    positions.push_back(FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"));
    run.analysis.Start(TOLVAR_FAKE_ENGINE, positions, false, {GameAnalysisLimit::Kind::Depth, 4}, 3);
    ASSERT_TRUE(run.Finished());
    EXPECT_TRUE(*run.complete);
    ASSERT_EQ(run.results.size(), positions.size());
    for (int i = 0; i < 12; ++i) {
        // The engine speaks for the side to move, the result for White: index 7 is move 4 with
        // Black to move, so 40 becomes -40.
        const int expected = (i / 2 + 1) * 10;
        EXPECT_EQ(run.results[i].score, (Score{Score::Kind::Centipawns, i % 2 == 0 ? expected : -expected})) << i;
        EXPECT_EQ(run.results[i].depth, 4);
        EXPECT_EQ(run.results[i].bestMove, i % 2 == 0 ? QStringLiteral("e3") : QStringLiteral("e6"));
    }
    EXPECT_EQ(run.results[12].end, GameEnd::Checkmate);
    EXPECT_EQ(run.lastProgress, 13);
    // Processes may outlive the finished signal a little, so their end is waited for.
    EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }));
}

TEST(GameAnalysis, EnginesThatDieOnTheWayAreReplaced) {
    const auto environment = FakeEngine("normal", {}, {{"FAKE_UCI_DIE_AFTER", "2"}});
    AnalysisRun run;
    run.analysis.Start(TOLVAR_FAKE_ENGINE, Positions(20), false, {GameAnalysisLimit::Kind::Depth, 2}, 4);
    ASSERT_TRUE(run.Finished());
    EXPECT_TRUE(*run.complete) << run.why.toStdString();
    EXPECT_EQ(run.results.size(), 20u);
    // Index 19 is move 19 / 2 + 1 = 10 with Black to move, hence -100.
    EXPECT_EQ(run.results[19].score.value, -100);
    EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }));
}

TEST(GameAnalysis, AnEngineThatNeverStartsEndsTheRunSayingSo) {
    const auto environment = FakeEngine("mute");
    AnalysisRun run;
    // Replaces the long timeouts before Start, as a mute engine is given up only when its time is
    // over.
    run.analysis.SetTimeouts({300, 300});
    run.analysis.Start(TOLVAR_FAKE_ENGINE, Positions(6), false, {GameAnalysisLimit::Kind::Depth, 2}, 2);
    ASSERT_TRUE(run.Finished());
    EXPECT_FALSE(*run.complete);
    EXPECT_TRUE(run.why.contains(QLatin1String("6 of 6 positions were not analysed"))) << run.why.toStdString();
    EXPECT_TRUE(run.why.contains(QLatin1String("handshake")));
    EXPECT_TRUE(run.results.empty());
    EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }));
}

TEST(GameAnalysis, CancelEndsEveryProcess) {
    const auto environment = FakeEngine("normal");
    AnalysisRun run;
    // Depth 50 over forty positions leaves work undone when the first result comes, which the
    // count below relies on.
    run.analysis.Start(TOLVAR_FAKE_ENGINE, Positions(40), false, {GameAnalysisLimit::Kind::Depth, 50}, 4);
    ASSERT_TRUE(WaitFor([&] { return !run.results.empty(); }));
    run.analysis.Cancel();
    // Checked without a wait: Cancel has to signal finished before it returns.
    ASSERT_TRUE(run.complete.has_value());
    EXPECT_FALSE(*run.complete);
    EXPECT_EQ(run.why, QStringLiteral("cancelled"));
    EXPECT_FALSE(run.analysis.IsRunning());
    const size_t results = run.results.size();
    EXPECT_LT(results, 40u);
    // Lets the event loop deliver anything still queued; no result may arrive after the cancel.
    QTest::qWait(100);
    EXPECT_EQ(run.results.size(), results);
    EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }));
}

} // namespace
