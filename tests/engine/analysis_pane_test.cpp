// The analysis pane, the evaluation bar and the engine dialog as the user sees them, with the
// fake engine.
#include "analysis_pane.h"
#include "engine_settings_dialog.h"
#include "engine_test_support.h"
#include "evaluation_bar.h"
#include "fen_writer.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the pane through its public calls, its labels' link signals and its buttons, and reads
// the results back from child widgets found by object name. An engine's answers arrive later, so
// the tests wait for a label to change before they compare texts. The object that FakeEngine
// returns is kept in a local variable while the pane works with that engine. The evaluation bar is
// tested both connected to the pane and alone, with an analysis made by hand.
QLabel* Label(const AnalysisPane& pane, const char* name) {
    return pane.findChild<QLabel*>(QLatin1String(name));
}

QString Text(const AnalysisPane& pane, const char* name) {
    return Label(pane, name)->text();
}

// Asks isHidden and not isVisible, because the pane itself is never shown: isVisible would be
// false for each child, whereas isHidden tells whether the label itself has been hidden.
bool ShowsLine(const AnalysisPane& pane) {
    return !Label(pane, "line1")->isHidden();
}

TEST(AnalysisPane, ShowsTheEvaluationAndTheBestLines) {
    const auto environment = FakeEngine("normal");
    AnalysisPane pane;
    pane.ShowPosition(StartWithNumber(5), false);
    EXPECT_TRUE(Text(pane, "state").contains(QLatin1String("Analysis is off")));
    pane.SetAnalysing(true);
    // Waits for the third line as well as the first, since the checks below read both.
    ASSERT_TRUE(WaitFor([&] { return ShowsLine(pane) && !Label(pane, "line3")->isHidden(); }));
    EXPECT_EQ(Text(pane, "evaluation"), QStringLiteral("+0.50"));
    EXPECT_TRUE(Text(pane, "line1").contains(QLatin1String(">5. e3<"))) << Text(pane, "line1").toStdString();
    EXPECT_TRUE(Text(pane, "line3").contains(QLatin1String("+0.48")));
    EXPECT_TRUE(Text(pane, "details").contains(QLatin1String("Fake Engine 1.0")));
    EXPECT_TRUE(Text(pane, "details").contains(QLatin1String("250 k nodes/s")));
    const QString copied = pane.CopyText();
    // The comparison stops after "depth ", so the test does not depend on how deep the engine has
    // got by now.
    EXPECT_TRUE(copied.startsWith(QLatin1String("FEN: rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 5\n"
                                                "Fake Engine 1.0, depth ")))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains(QLatin1String("\n+0.50 5. e3\n+0.49 5. d3\n+0.48 5. c3\n")));
    pane.SetAnalysing(false);
    EXPECT_FALSE(ShowsLine(pane));
    // With analysis off only the position is left to copy; the engine's name and its lines are
    // gone.
    EXPECT_EQ(pane.CopyText(), QStringLiteral("FEN: rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 5\n"));
}

TEST(AnalysisPane, AClickOnAMoveAsksForAPreview) {
    const auto environment = FakeEngine("normal");
    AnalysisPane pane;
    pane.SetAnalysing(true);
    // The position comes after analysis is switched on here, the other way round from the test
    // above, and Black is to move.
    pane.ShowPosition(StartWithNumber(8, false), false);
    ASSERT_TRUE(WaitFor([&] { return !Label(pane, "line2")->isHidden(); }));
    QString move, fen;
    QObject::connect(&pane, &AnalysisPane::previewRequested,
                     [&](const FenPosition& position, bool, const QString& text) {
                         move = text;
                         fen = QString::fromStdString(
                             WriteFen(position.position, position.halfMoveClock, position.fullMoveNumber));
                     });
    // The link names line and move, both counted from zero, so "1:0" is the first move of the
    // second line. The signal is emitted directly and the slot runs before emit returns, so move
    // and fen can be compared at once.
    emit Label(pane, "line2")->linkActivated(QStringLiteral("1:0"));
    EXPECT_EQ(move, QStringLiteral("8... d6"));
    // The position after the move: White is to move, and the move number has gone from 8 to 9
    // because Black has moved.
    EXPECT_EQ(fen, QStringLiteral("rnbqkbnr/ppp1pppp/3p4/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 9"));
    EXPECT_FALSE(Label(pane, "preview")->isHidden());
    EXPECT_TRUE(Text(pane, "preview").contains(QLatin1String("8... d6")));
    // A preview belongs to the position it was asked in, so showing another one takes it away.
    pane.ShowPosition(StartWithNumber(9), false);
    EXPECT_TRUE(Label(pane, "preview")->isHidden());
}

TEST(AnalysisPane, WithoutAnEngineSaysHowToGetOneAndRemembersTheChoice) {
    const ScopedEnvironment nowhere(ScopedEnvironment::Values{{"TOLVAR_ENGINE", "/nowhere/stockfish"}});
    AnalysisPane pane;
    pane.ShowPosition(StartWithNumber(1), false);
    pane.SetAnalysing(true);
    EXPECT_TRUE(Text(pane, "state").contains(QLatin1String("sudo apt install stockfish")));
    EXPECT_TRUE(Text(pane, "state").contains(QLatin1String("choose an engine")));
    emit Label(pane, "state")->linkActivated(QStringLiteral("choose"));
    // The dialog can be found here only because opening it does not block: the emit above returns
    // while it is still open.
    auto* dialog = pane.findChild<EngineSettingsDialog*>();
    ASSERT_TRUE(dialog);
    // Picked by its place among the dialog's spin boxes, so one added before it would shift the
    // index.
    dialog->findChildren<QSpinBox*>()[2]->setValue(2); // lines
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(pane.Settings().lines, 2);
    EXPECT_EQ(EngineSettings::Remembered().lines, 2);
    // A pane made afterwards starts from the remembered choice, not from a default.
    EXPECT_EQ(AnalysisPane().Settings().lines, 2);
}

TEST(AnalysisPane, AFailedEngineIsSaidAndRestarted) {
    AnalysisPane pane;
    {
        // The block ends the crashing engine's environment before the normal one is set, so that
        // the restart meets the normal one.
        const auto environment = FakeEngine("crash");
        pane.ShowPosition(StartWithNumber(4), false);
        pane.SetAnalysing(true);
        ASSERT_TRUE(WaitFor([&] { return Text(pane, "state").contains(QLatin1String("crashed")); }));
    }
    auto* restart = pane.findChild<QPushButton*>(QStringLiteral("restart"));
    EXPECT_FALSE(restart->isHidden());
    EXPECT_FALSE(ShowsLine(pane));
    const auto environment = FakeEngine("normal");
    restart->click();
    ASSERT_TRUE(WaitFor([&] { return ShowsLine(pane); }));
    // The fake engine gave +0.50 at move number 5 and gives +0.40 at number 4, so the restarted
    // engine was handed the position shown before the crash without a new ShowPosition.
    EXPECT_EQ(Text(pane, "evaluation"), QStringLiteral("+0.40"));
    EXPECT_TRUE(restart->isHidden());
}

TEST(AnalysisPane, ACheckmateIsShownWithoutAnEngine) {
    const auto environment = FakeEngine("normal");
    AnalysisPane pane;
    EvaluationBar bar;
    // Connected before the position is shown, so that the bar hears of the result.
    QObject::connect(&pane, &AnalysisPane::analysisChanged, &bar, &EvaluationBar::ShowAnalysis);
    pane.SetAnalysing(true);
    pane.ShowPosition(FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"), false);
    EXPECT_EQ(Text(pane, "evaluation"), QStringLiteral("0-1"));
    EXPECT_EQ(Text(pane, "state"), QStringLiteral("Checkmate: Black wins"));
    // The share is optional, and an empty one would not equal 0.0: the bar has to have been told
    // of Black's win.
    EXPECT_EQ(bar.WhiteShare(), 0.0);
    EXPECT_TRUE(pane.CopyText().endsWith(QLatin1String("Checkmate: Black wins\n")));
    // Analysis is on and an engine is at hand, yet no process was started for a finished game.
    EXPECT_EQ(ChildProcesses(), 0);
}

TEST(EvaluationBar, FillsWhitesShareFromItsSide) {
    Analysis analysis;
    analysis.lines.resize(1);
    analysis.lines[0].score = {Score::Kind::Centipawns, 300};
    analysis.lines[0].moves.resize(1);
    EvaluationBar bar;
    bar.resize(30, 200);
    // Before the first analysis there is no share at all, which differs from a share of 0.
    EXPECT_FALSE(bar.WhiteShare());
    bar.ShowAnalysis(analysis);
    ASSERT_TRUE(bar.WhiteShare());
    EXPECT_NEAR(*bar.WhiteShare(), 0.75, 0.02);
    EXPECT_EQ(bar.Label(), QStringLiteral("3.0"));
    // At a height of 200 a share of about 0.75 gives White some 150 pixels. Counted from the
    // bottom they cover y = 190 but not y = 10; reversed, they start at the top and the two
    // samples change places.
    auto lightness = [&](int y) { return bar.grab().toImage().pixelColor(2, y).lightness(); };
    EXPECT_GT(lightness(190), 200); // White's part below
    EXPECT_LT(lightness(10), 100);
    bar.SetReversed(true);
    EXPECT_GT(lightness(10), 200);
    EXPECT_LT(lightness(190), 100);
}

} // namespace
