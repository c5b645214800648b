// The analysis that follows the board, against the fake engine: only the position asked for
// is shown, a held key does not flood the engine, and every failure becomes a state.
#include "engine_test_support.h"
#include "live_analysis.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a new fixture, and with it an empty folder and a log that does not exist until an
// engine writes it. The folder is declared first because the log's path is made from it.
class LiveAnalysisTest : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("engine.log"));

    // The engine's path stays at its default, so the environment decides which engine runs. A
    // pointer lets a test end the analysis early and look at what is left.
    std::unique_ptr<LiveAnalysis> MakeAnalysis(int lines = 3) {
        EngineSettings settings = EngineSettings::Defaults();
        settings.lines = lines;
        auto analysis = std::make_unique<LiveAnalysis>(settings);
        // Generous, for a machine under load; the cases that wait on purpose shorten them.
        analysis->SetTimeouts({30000, 1000});
        return analysis;
    }

    int LinesStartingWith(const QString& start) {
        int count = 0;
        // Adds 0 or 1 for each line. A prefix also matches longer commands: "uci" would count
        // "ucinewgame" too.
        for (const QString& line : FileLines(log)) count += line.startsWith(start);
        return count;
    }
};

// The fake engine's score is ten times the move number of its position.
int ExpectedScore(const Analysis& analysis, int line) {
    const FenPosition& position = analysis.position;
    const int score = position.fullMoveNumber * 10 - line;
    return position.position.tomove == 1 ? score : -score;
}

TEST_F(LiveAnalysisTest, ShowsOnlyWhatBelongsToThePositionAskedFor) {
    const auto environment = FakeEngine("normal", log, {{"FAKE_UCI_STOP_DELAY", "0.3"}});
    auto analysis = MakeAnalysis();
    int mismatches = 0, updates = 0;
    QObject::connect(analysis.get(), &LiveAnalysis::analysisChanged, [&](const Analysis& shown) {
        ++updates;
        // Lines without moves are still waiting for the engine and have no score to compare. A
        // score from another position differs by at least ten times the step in move number, so it
        // shows up as a mismatch.
        for (size_t i = 0; i < shown.lines.size(); ++i)
            if (!shown.lines[i].moves.empty() && shown.lines[i].score.value != ExpectedScore(shown, int(i)))
                ++mismatches;
    });
    analysis->Analyse(StartWithNumber(5), false);
    ASSERT_TRUE(WaitFor([&] { return analysis->Current().depth >= 3; }));
    EXPECT_EQ(analysis->GetState(), LiveAnalysis::State::Analysing);
    EXPECT_EQ(analysis->EngineName(), QStringLiteral("Fake Engine 1.0"));
    // The engine goes on with the old search for a while after "stop".
    analysis->Analyse(StartWithNumber(9, false), false);
    // The new position empties the lines at once, before the engine has said anything about it.
    EXPECT_TRUE(analysis->Current().lines[0].moves.empty());
    ASSERT_TRUE(WaitFor([&] { return analysis->Current().depth >= 2; }));
    const Analysis& current = analysis->Current();
    EXPECT_EQ(current.lines[0].score, (Score{Score::Kind::Centipawns, -90}));
    EXPECT_EQ(current.lines[0].text, QStringLiteral("9... e6"));
    EXPECT_EQ(current.lines[2].text, QStringLiteral("9... c6"));
    // The sign is U+2212, the minus sign, and not a hyphen.
    EXPECT_EQ(EvaluationText(current.lines[0].score), QStringLiteral("\u22120.90"));
    EXPECT_EQ(current.nps, 250000);
    EXPECT_GT(updates, 4);
    EXPECT_EQ(mismatches, 0);
    // Two positions were searched but each option was sent once: options do not go out again with
    // every search.
    EXPECT_EQ(LinesStartingWith(QStringLiteral("setoption name MultiPV value 3")), 1);
    EXPECT_EQ(LinesStartingWith(QStringLiteral("setoption name UCI_Chess960 value false")), 1);
}

TEST_F(LiveAnalysisTest, AHeldKeyDoesNotFloodTheOneEngine) {
    const auto environment = FakeEngine("normal", log);
    auto analysis = MakeAnalysis();
    analysis->Analyse(StartWithNumber(1), false);
    ASSERT_TRUE(WaitFor([&] { return analysis->Current().depth >= 1; }));
    // Steps closer than the pause send nothing; a loaded machine may leave longer gaps.
    int longGaps = 0;
    QElapsedTimer gap;
    for (int number = 2; number <= 40; ++number) {
        // The timer has not been started at the first step, and elapsed() on such a timer has no
        // defined value, so that step is left out.
        if (number > 2 && gap.elapsed() >= LiveAnalysis::DebounceMs) ++longGaps;
        analysis->Analyse(StartWithNumber(number), false);
        gap.start();
        QTest::qWait(10);
    }
    ASSERT_TRUE(WaitFor([&] { return analysis->Current().depth >= 2; }));
    // Move 40 times ten: the last step is the one that counts.
    EXPECT_EQ(analysis->Current().lines[0].score.value, 400);
    EXPECT_EQ(LinesStartingWith(QStringLiteral("uci")), 1);
    // One for move 1, one for the last step, and one more for each gap in which the pause could
    // run out.
    EXPECT_LE(LinesStartingWith(QStringLiteral("position")), 2 + longGaps);
    EXPECT_TRUE(FileLines(log).filter(QStringLiteral("position")).last().endsWith(u" 40"));
    EXPECT_EQ(ChildProcesses(), 1);
}

TEST_F(LiveAnalysisTest, ChessNineSixtyIsSaidToTheEngine) {
    const auto environment = FakeEngine("normal", log);
    auto analysis = MakeAnalysis(1);
    // HAha names the castling rooks by their files.
    analysis->Analyse(FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 3", true), true);
    ASSERT_TRUE(WaitFor([&] { return analysis->Current().depth >= 1; }));
    EXPECT_EQ(LinesStartingWith(QStringLiteral("setoption name UCI_Chess960 value true")), 1);
    EXPECT_EQ(LinesStartingWith(QStringLiteral("setoption name MultiPV value 1")), 1);
}

TEST_F(LiveAnalysisTest, EveryFailureBecomesAStateAndRestartRecovers) {
    // Three modes end in the same failure, so the words are what tells them apart.
    const struct {
        const char* mode;
        EngineFailure failure;
        const char* words;
    } cases[] = {
        {"mute", EngineFailure::NoHandshake, "did not answer the UCI handshake"},
        {"crash", EngineFailure::Crashed, "crashed"},
        {"garbage", EngineFailure::Garbage, "does not read"},
        {"bytes", EngineFailure::Garbage, "not text"},
        {"illegal", EngineFailure::Garbage, "cannot be played"},
        {"deaf", EngineFailure::NotResponding, "did not end its search"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto analysis = MakeAnalysis();
        // The mute engine fails only when the handshake's time is over, so that time is cut for
        // this case alone; the others keep thirty seconds for a slow start.
        if (c.failure == EngineFailure::NoHandshake) analysis->SetTimeouts({500, 1000});
        {
            // The failing mode ends with this block, before the normal engine is set for Restart.
            const auto environment = FakeEngine(c.mode, log);
            analysis->Analyse(StartWithNumber(5), false);
            // Gives the first search a chance to begin, so that the next position has one to stop.
            QTest::qWait(150);
            analysis->Analyse(StartWithNumber(6), false); // makes the deaf one stop
            ASSERT_TRUE(WaitFor([&] { return analysis->GetState() == LiveAnalysis::State::Failed; }));
            EXPECT_EQ(analysis->Failure(), c.failure);
            EXPECT_TRUE(analysis->StateText().contains(QLatin1String(c.words))) << analysis->StateText().toStdString();
            // Nothing is left of the failed process.
            EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }));
        }
        const auto environment = FakeEngine("normal", log);
        analysis->Restart();
        // The failed process's lines may still stand until the new one's first.
        ASSERT_TRUE(WaitFor([&] {
            return analysis->GetState() == LiveAnalysis::State::Analysing && analysis->Current().depth >= 1;
        })) << analysis->StateText().toStdString();
        // 60 belongs to move 6, the last position asked for before the failure: Restart takes it
        // up again without a new call to Analyse.
        EXPECT_EQ(analysis->Current().lines[0].score.value, 60);
    }
}

TEST_F(LiveAnalysisTest, NoEngineFoundIsAState) {
    // An engine named here that does not exist is not replaced by one found elsewhere, even on a
    // machine that has one.
    const ScopedEnvironment nowhere(ScopedEnvironment::Values{{"TOLVAR_ENGINE", "/nowhere/stockfish"}});
    auto analysis = MakeAnalysis();
    analysis->Analyse(StartWithNumber(1), false);
    EXPECT_EQ(analysis->GetState(), LiveAnalysis::State::NoEngine);
    EXPECT_EQ(ChildProcesses(), 0);
}

TEST_F(LiveAnalysisTest, EndsOfGamesAreShownWithoutAskingTheEngine) {
    const auto environment = FakeEngine("normal", log);
    auto analysis = MakeAnalysis();
    analysis->Analyse(FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"), false);
    EXPECT_EQ(analysis->GetState(), LiveAnalysis::State::GameOver);
    EXPECT_EQ(GameEndText(analysis->Current()), QStringLiteral("Checkmate: Black wins"));
    EXPECT_EQ(analysis->Current().EvaluationLabel(), QStringLiteral("0-1"));
    // A process started late would show up in this time. The log stays empty because no engine
    // ever created it.
    QTest::qWait(100);
    EXPECT_EQ(ChildProcesses(), 0);
    EXPECT_TRUE(FileLines(log).isEmpty());
}

TEST_F(LiveAnalysisTest, OffStopsTheSearchAndTheEndEndsTheProcess) {
    const auto environment = FakeEngine("normal", log);
    auto analysis = MakeAnalysis();
    analysis->Analyse(StartWithNumber(5), false);
    ASSERT_TRUE(WaitFor([&] { return analysis->Current().depth >= 1; }));
    analysis->StopAnalysing();
    EXPECT_EQ(analysis->GetState(), LiveAnalysis::State::Off);
    // The engine logs the command in its own time, so the line is waited for. The process itself
    // must stay, ready for the next position.
    ASSERT_TRUE(WaitFor([&] { return LinesStartingWith(QStringLiteral("stop")) == 1; }));
    EXPECT_EQ(ChildProcesses(), 1);
    analysis->Analyse(StartWithNumber(7), false);
    ASSERT_TRUE(WaitFor([&] { return analysis->Current().depth >= 1; }));
    EXPECT_EQ(analysis->Current().lines[0].score.value, 70);
    // A single handshake shows that the second search ran in the same process.
    EXPECT_EQ(LinesStartingWith(QStringLiteral("uci")), 1);
    // Both checks follow without running the event loop, so the destructor itself must send quit
    // and see the process end.
    analysis.reset();
    EXPECT_EQ(FileLines(log).last(), QStringLiteral("quit"));
    EXPECT_EQ(ChildProcesses(), 0);
}

} // namespace
