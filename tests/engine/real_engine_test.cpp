// With the engine that is installed (skipped where none is): a mate in two, a Chess960
// castling, and a stalemate that needs no engine.
#include "engine_test_support.h"
#include "live_analysis.h"

#include <gtest/gtest.h>

namespace {

class RealEngineTest : public testing::Test {
  protected:
    void SetUp() override {
        // The members below are already built by now, but no process runs until a test calls
        // Analyse.
        if (RealEngine().isEmpty()) GTEST_SKIP() << "no UCI engine installed (apt install stockfish)";
    }
    // Declared before the settings and the analysis, so the variable is unset before either is
    // built and put back after both are gone.
    const ScopedEnvironment environment{ScopedEnvironment::Values{{"TOLVAR_ENGINE", ""}}};
    EngineSettings settings = [] {
        EngineSettings defaults = EngineSettings::Defaults();
        defaults.enginePath.clear();
        // At most two threads and 32 MB of hash, whatever the defaults make of the machine.
        defaults.threads = std::min(defaults.threads, 2);
        defaults.hashMegabytes = 32;
        return defaults;
    }();
    LiveAnalysis analysis{settings};

    // The reference points into the current analysis, so it is to be read before the event loop
    // runs again.
    const AnalysisLine& BestLineAtDepth(int depth) {
        EXPECT_TRUE(WaitFor([&] { return analysis.Current().depth >= depth; }, 20000))
            << analysis.StateText().toStdString();
        return analysis.Current().lines.front();
    }
};

TEST_F(RealEngineTest, FindsTheMateInTwo) {
    analysis.Analyse(FromFen("r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 10"), false);
    const AnalysisLine& best = BestLineAtDepth(8);
    // A mate in two is short enough for the line to reach the mate itself, hence the closing #.
    EXPECT_EQ(EvaluationText(best.score), QStringLiteral("#2"));
    EXPECT_TRUE(best.text.startsWith(QStringLiteral("10. Nf6+"))) << best.text.toStdString();
    EXPECT_TRUE(best.text.endsWith(u'#')) << best.text.toStdString();
}

TEST_F(RealEngineTest, AChessNineSixtyCastlingIsShownAsCastling) {
    // Castling takes the king from f1 to g1 and the rook from h1 to f1, where it mates along the
    // f-file.
    analysis.Analyse(FromFen("4rkr1/4p1p1/8/8/8/8/8/5K1R w K - 0 1", true), true);
    const AnalysisLine& best = BestLineAtDepth(4);
    EXPECT_EQ(EvaluationText(best.score), QStringLiteral("#1"));
    EXPECT_EQ(best.text, QStringLiteral("1. O-O#"));
}

TEST_F(RealEngineTest, AStalemateAsksNoEngine) {
    // The end is known when Analyse returns, so nothing is waited for.
    analysis.Analyse(FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), false);
    EXPECT_EQ(analysis.GetState(), LiveAnalysis::State::GameOver);
    EXPECT_EQ(GameEndText(analysis.Current()), QStringLiteral("Stalemate: a draw"));
    EXPECT_EQ(ChildProcesses(), 0);
}

} // namespace
