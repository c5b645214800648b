// Engine analysis in the window, with the fake engine of the engine tests: the A key, the pane
// following the board, a line's move previewed, Analyse Game filling the graph, and what the
// Edit menu copies; Analyse Game with the installed engine where there is one.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "analysis_pane.h"
#include "board_input.h"
#include "engine_test_support.h"
#include "evaluation_bar.h"
#include "evaluation_graph.h"
#include "graph_pane.h"
#include "platform/system.h"
#include "score_pane.h"
#include "score_view.h"
#include "variation_tree.h"
#include "viewer_fixture.h"
#include "window_analysis.h"
#include "window_moves.h"

namespace {

// The label is found by its object name, hidden or not. A name the pane does not have gives a null
// pointer, which is dereferenced here, so pass only names that exist.
QString PaneText(const WindowAnalysis& analysis, const char* name) {
    return analysis.Pane().findChild<QLabel*>(QLatin1String(name))->text();
}

// Whether the pane shows its line'th engine line (from 1).
bool ShowsLine(const WindowAnalysis& analysis, int line = 1) {
    // isHidden asks about the label itself, so a line counts as shown even while the pane's window
    // is not yet on the screen. A missing label counts as not shown.
    const auto* label = analysis.Pane().findChild<QLabel*>(QStringLiteral("line%1").arg(line));
    return label && !label->isHidden() && !label->text().isEmpty();
}

// Each test starts a window first and then reaches the analysis through it. Whatever the engine
// answers comes later, so it is waited for, while what the window does by itself is checked at
// once.
class WindowAnalysisTest : public ViewerTest {
  protected:
    // Valid only after one of the fixture's Start calls, since the window pointer is null until
    // then.
    WindowAnalysis& Analysis() { return *Window().EngineAnalysis(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Window().GetClientWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // The fake engine scores ten times the position's move number, from the side to move.
    static QString FakeEvaluation(const GameCursor& cursor) {
        // The sign turns the engine's score to White's side. At the start it is 1 * 10, so 10
        // centipawns; after 1. Nf3 the move number is still 1 but Black is to move, so it is -10.
        const int score = cursor.ShownMoveNumber() * 10 * (cursor.ShownPosition().tomove == 1 ? 1 : -1);
        return EvaluationText(Score{Score::Kind::Centipawns, score});
    }
};

TEST_F(WindowAnalysisTest, TheAKeyTurnsAnalysisOnAndOff) {
    // Kept in a named local so that it lasts to the end of the test; an unnamed temporary would be
    // gone after this statement.
    const auto engine = FakeEngine("normal");
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(6)));
    EXPECT_TRUE(Analysis().Pane().isHidden());
    Press(Qt::Key_A);
    EXPECT_TRUE(Analysis().AnalyseAction()->isChecked());
    EXPECT_TRUE(Analysis().Pane().IsAnalysing());
    EXPECT_FALSE(Analysis().Pane().isHidden());
    EXPECT_FALSE(Analysis().Bar().isHidden());
    ASSERT_TRUE(WaitFor([&] { return ShowsLine(Analysis()); }));
    EXPECT_EQ(PaneText(Analysis(), "evaluation"), FakeEvaluation(window.Cursor()));
    // The best move, e2-e3, as an arrow.
    EXPECT_EQ(window.Board().Marks(BoardView::MarkSource::Engine), (std::vector<BoardMark>{{'B', 12, 20}}));
    // Switching off is checked without a wait: the arrow, the pane and the bar must be gone by the
    // time the key has been handled.
    Press(Qt::Key_A);
    EXPECT_FALSE(Analysis().Pane().IsAnalysing());
    EXPECT_TRUE(window.Board().Marks(BoardView::MarkSource::Engine).empty());
    EXPECT_TRUE(Analysis().Pane().isHidden());
    EXPECT_TRUE(Analysis().Bar().isHidden());
}

TEST_F(WindowAnalysisTest, ThePaneFollowsTheMainLineAVariationAndASetUpGame) {
    const auto engine = FakeEngine("normal");
    const std::string setUp = "[Event \"S\"]\n[SetUp \"1\"]\n"
                              "[FEN \"4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 b - - 0 30\"]\n\n30... e6 31. d3 *\n\n";
    TKovWindow& window = StartWithGames(Game("W", "1. Nf3 (1. Nh3 Nh6 2. Ng1) 1... Nf6 2. Ng1 *") + "\n" + setUp);
    Analysis().SetAnalysing(true);
    // All three must agree, because the position asked about can change before the engine's answer
    // to it arrives. The figure differs from step to step (-10 after 1. Nf3, 20 after 1. Nh3 Nh6),
    // so one left over from the step before does not pass.
    auto showsCursor = [&] {
        return Analysis().Pane().Engine().Current().fen == QString::fromStdString(window.Cursor().ShownFen()) &&
               ShowsLine(Analysis()) && PaneText(Analysis(), "evaluation") == FakeEvaluation(window.Cursor());
    };
    // The steps run in this order and each goes on from where the last one left the cursor; the
    // place {1, 2} is two half-moves into the first variation, after 1. Nh3 Nh6.
    const struct {
        const char* where;
        std::function<void()> go;
    } steps[] = {
        {"a step on", [&] { window.HandleDownKeyMsg(); }},
        {"into the variation", [&] { window.ShowVariationPlace({1, 2}); }},
        {"a set-up game", [&] { window.ShowGame(2); }},
        {"a step in it", [&] { window.HandleDownKeyMsg(); }},
    };
    for (const auto& step : steps) {
        step.go();
        // An EXPECT, so that one failed step does not hide the others. The message sets the
        // cursor's position beside the engine's, which tells a pane that did not follow from an
        // engine that did not answer.
        EXPECT_TRUE(WaitFor(showsCursor)) << step.where << ": " << window.Cursor().ShownFen() << " / "
                                          << Analysis().Pane().Engine().Current().fen.toStdString() << " / "
                                          << PaneText(Analysis(), "evaluation").toStdString() << " / "
                                          << PaneText(Analysis(), "state").toStdString();
    }
}

TEST_F(WindowAnalysisTest, AClickOnALineMovePreviewsItUntilEscape) {
    const auto engine = FakeEngine("normal");
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(4)));
    Analysis().SetAnalysing(true);
    // The second line may come a moment after the first.
    ASSERT_TRUE(WaitFor([&] { return ShowsLine(Analysis(), 2); }));
    const std::string before = window.Cursor().ShownFen();
    // The signal is sent directly, which spares finding the link's place in the label. Both
    // numbers count from 0: "1:0" is the second line's first move, d2-d3.
    emit Analysis().Pane().findChild<QLabel*>(QStringLiteral("line2"))->linkActivated(QStringLiteral("1:0"));
    ASSERT_TRUE(Analysis().Preview());
    EXPECT_TRUE(window.Board().Marks(BoardView::MarkSource::Engine).empty());
    // Differs compares a square with what was last drawn, so the board has to be painted first.
    // Squares count from a1 = 0, eight to a rank, which makes d2 8 + 3 = 11.
    window.UpdateWindow();
    EXPECT_EQ(window.Board().Differs(*Analysis().Preview(), 11), false); // d2 empty, as drawn
    EXPECT_EQ(window.Board().Differs(window.Cursor().ShownPosition(), 11), true);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Analysis().Preview());
    emit Analysis().Pane().findChild<QLabel*>(QStringLiteral("line1"))->linkActivated(QStringLiteral("0:0"));
    ASSERT_TRUE(Analysis().Preview());
    // A right click ends a preview as Escape does. The cursor has not moved in all this, so the
    // position before is still the one shown.
    QTest::mouseClick(window.GetClientWidget(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_FALSE(Analysis().Preview());
    EXPECT_EQ(window.Cursor().ShownFen(), before);
    window.UpdateWindow();
    EXPECT_FALSE(window.Board().Differs(window.Cursor().ShownPosition(), 11));
}

TEST_F(WindowAnalysisTest, AnalyseGameFillsTheGraphAndTheCopiedGameReadsBack) {
    const auto engine = FakeEngine("normal");
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(8)));
    Press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    // This relies on the run having started while the key was handled; otherwise the wait would
    // end at once and the graph below would be empty.
    ASSERT_TRUE(WaitFor([&] { return !Analysis().GameRun().IsRunning(); }));
    const EvaluationGraph& graph = Analysis().GraphDock().Graph();
    // Eight half-moves have nine positions, the start being number 0. For k = 3 the move number is
    // 3 / 2 + 1 = 2 with Black to move, so -20.
    for (int k = 0; k <= 8; ++k) {
        // After half-move k: move number k / 2 + 1, White to move when k is even.
        const int score = (k / 2 + 1) * 10 * (k % 2 == 0 ? 1 : -1);
        EXPECT_EQ(graph.EvaluationAt(k), (Evaluation{false, score, Analysis().Pane().Settings().gameDepth})) << k;
    }
    // One note for each half-move, so one fewer than the positions.
    EXPECT_EQ(Analysis().MoveNotes().size(), 8u);

    Press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    const std::string copied = GetClipboardText().value_or("");
    const size_t movetextAt = copied.find("\n\n") + 2;
    EXPECT_NE(copied.find("1. Nf3 { [%eval -0.1] } Nf6 { [%eval 0.2] }"), std::string::npos) << copied;
    // A named string, because the reader is given a pointer into it that is good only as long as
    // the string lives.
    const std::string movetext = copied.substr(movetextAt);
    ParseAndPlayEngine reader;
    reader.Reset(movetext.c_str());
    const auto figures = MainLineFigures(movetext, BuildVariationTree(reader).MainLine());
    ASSERT_EQ(figures.size(), 9u);
    // From 1, as the copied evaluations stand behind moves and the start has no move before it.
    for (int k = 1; k <= 8; ++k) {
        ASSERT_TRUE(figures[k].evaluation) << k;
        EXPECT_EQ(figures[k].evaluation->value, graph.EvaluationAt(k)->value) << k;
    }

    // The results stay with the game while the file is open.
    window.ShowGame(1);
    window.HandleNextGameMsg();
    EXPECT_TRUE(graph.EvaluationAt(8));
    // Opening the same file again drops the results, though its text has not changed.
    window.OpenFile(window.FileName());
    EXPECT_FALSE(graph.EvaluationAt(8));
}

TEST_F(WindowAnalysisTest, TheResultsOutliveALineOfOnesOwn) {
    const auto engine = FakeEngine("normal");
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(8)));
    Analysis().AnalyseGame();
    ASSERT_TRUE(WaitFor([&] { return !Analysis().GameRun().IsRunning(); }));
    window.HandleDownKeyMsg();
    window.HandleDownKeyMsg();
    // The points come from the board's own input, so the drag does not depend on the size of the
    // squares.
    const auto drag = [&](int from, int to) {
        QWidget* client = window.GetClientWidget();
        const QPoint a = window.Moves().Input().CentreOf(from), b = window.Moves().Input().CentreOf(to);
        QTest::mousePress(client, Qt::LeftButton, {}, a);
        QTest::mouseMove(client, b);
        QTest::mouseRelease(client, Qt::LeftButton, {}, b);
    };
    // Two steps on, the game has 1. Nf3 Nf6 behind it and goes on with a knight move, so e2-e4 (12
    // to 28) cannot be its next move and opens a variation.
    drag(12, 28); // 2. e4, a variation of one's own
    ASSERT_TRUE(window.Cursor().InVariation());
    const EvaluationGraph& graph = Analysis().GraphDock().Graph();
    for (int k = 0; k <= 8; ++k) EXPECT_TRUE(graph.EvaluationAt(k)) << k;
    const std::string copied = Analysis().GameWithAnalysis();
    size_t evaluations = 0;
    for (size_t at = copied.find("[%eval"); at != std::string::npos; at = copied.find("[%eval", at + 1)) ++evaluations;
    // One for each half-move of the main line; the added move has none.
    EXPECT_EQ(evaluations, 8u) << copied;
}

TEST_F(WindowAnalysisTest, TheScoreMarksTheMovesJudgedFromTheFilesEvaluations) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4 { [%eval 0.2] } e5 { [%eval 0.3] } 2. Qh5 { [%eval -2.0] } Nc6 { [%eval -1.9] } *"));
    // No engine is needed. 2. Qh5 takes White from 0.3 to -2.0, a loss of 2.3 pawns, while the
    // replies to it and to 1. e4 cost Black only 0.1 each.
    EXPECT_EQ(Analysis().MoveNotes(), (std::vector<std::string>{"", "", "??", ""}));
    const QString score = window.Score().View().toPlainText();
    EXPECT_TRUE(score.contains(QLatin1String("Qh5??"))) << score.toStdString();
    EXPECT_EQ(score.count(QLatin1String("?")), 2);
}

TEST_F(WindowAnalysisTest, AnalyseGameOfASetUpGamePlacesEachResultAtItsHalfMove) {
    const auto engine = FakeEngine("normal");
    StartWithGames("[Event \"S\"]\n[SetUp \"1\"]\n[FEN \"4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 b - - 0 30\"]\n\n"
                   "30... Kd8 31. Kd1 Ke8 32. Ke1 *\n");
    Analysis().AnalyseGame();
    ASSERT_TRUE(WaitFor([&] { return !Analysis().GameRun().IsRunning(); }));
    const EvaluationGraph& graph = Analysis().GraphDock().Graph();
    // Black moves first here, so the signs are the reverse of an ordinary game's: move 30 with
    // Black to move gives -300, then move 31 with White to move gives 310.
    const int fromWhitesSide[] = {-300, 310, -310, 320, -320};
    for (int k = 0; k <= 4; ++k) {
        ASSERT_TRUE(graph.EvaluationAt(k)) << k;
        EXPECT_EQ(graph.EvaluationAt(k)->value, fromWhitesSide[k]) << k;
    }
}

TEST_F(WindowAnalysisTest, AnalyseGameCanBeCancelledAndSaysWhenTheEngineFails) {
    StartWithGames(Game("W", KnightShuffle(8)));
    {
        const auto engine = FakeEngine("normal");
        Analysis().AnalyseGame();
        EXPECT_TRUE(Analysis().GameRun().IsRunning());
        Analysis().GraphDock().findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        EXPECT_FALSE(Analysis().GameRun().IsRunning());
        // The run ends at once on the click, but the engine's process may take a moment longer to
        // go.
        EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }));
    }
    const auto engine = FakeEngine("mute");
    Analysis().AnalyseGame();
    // A longer limit than the usual one, since the run ends only once it has given up on the
    // engine.
    ASSERT_TRUE(WaitFor([&] { return !Analysis().GameRun().IsRunning(); }, 20000));
    const QString said = Analysis().GraphDock().findChild<QLabel*>(QStringLiteral("state"))->text();
    EXPECT_TRUE(said.contains(QLatin1String("positions were not analysed"))) << said.toStdString();
}

TEST_F(WindowAnalysisTest, AClickOnTheGraphGoesToThatHalfMove) {
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(8)));
    EvaluationGraph& graph = Analysis().GraphDock().Graph();
    Analysis().GraphDock().show();
    // The plot has a margin of 4 pixels on each side and eight half-moves across, so the fifth is
    // at 5/8 of the rest: 254 in a graph 408 wide. Multiplying first matters, as 5 / 8 alone is 0
    // in whole numbers.
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(4 + (graph.width() - 8) * 5 / 8, 10));
    EXPECT_EQ(window.Cursor().HalfMove(), 5);
}

TEST_F(WindowAnalysisTest, TheGraphIsSavedAsPngOrSvg) {
    StartWithGames(Game("W", "1. e4 { [%eval 0.3] [%clk 0:03:00] } e5 { [%eval 0.2] [%clk 0:03:00] } *"));
    const std::string png = folder.Path().string() + "/graph";
    // Answers are queued before the action, which asks its questions before trigger returns. The
    // name chosen here has no ending, and .png is added to it.
    modal.Push(TModalAnswer::ChooseFile(png));
    Analysis().SaveGraphAction()->trigger();
    EXPECT_EQ(modal.Asked().back().startPath, "games-1.png");
    EXPECT_EQ(QImage(QString::fromStdString(png + ".png")).size(), QSize(1200, 320));
    const std::string svg = folder.Path().string() + "/graph.svg";
    modal.Push(TModalAnswer::ChooseFile(svg));
    Analysis().SaveGraphAction()->trigger();
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg"));
    modal.Push(TModalAnswer::ChooseFile(folder.Path().string() + "/no/such/folder/graph.png"));
    // The failed write asks a second question, the message itself, which needs an answer of its
    // own and is the last one asked.
    modal.Push(TModalAnswer::Ok());
    Analysis().SaveGraphAction()->trigger();
    EXPECT_NE(modal.Asked().back().text.find("could not be written"), std::string::npos);
}

TEST_F(WindowAnalysisTest, CopyAnalysisCopiesThePositionAndTheLines) {
    const auto engine = FakeEngine("normal");
    TKovWindow& window = StartWithGames(Game("W", KnightShuffle(4)));
    Analysis().SetAnalysing(true);
    // The third line is waited for too, because the copied text is expected to hold all three.
    ASSERT_TRUE(WaitFor([&] { return ShowsLine(Analysis()) && !PaneText(Analysis(), "line3").isEmpty(); }));
    Press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    const std::string copied = GetClipboardText().value_or("");
    // Finding the text at 0 makes this a test of how the copy begins; the depth reached is left
    // open.
    EXPECT_EQ(copied.rfind("FEN: " + window.Cursor().ShownFen() + "\nFake Engine 1.0, depth ", 0), 0u) << copied;
    EXPECT_NE(copied.find("\n+0.10 1. e3\n+0.09 1. d3\n+0.08 1. c3\n"), std::string::npos) << copied;
}

TEST_F(WindowAnalysisTest, ACheckmateIsSaidWithoutAnEngine) {
    // The path leads to no engine, so what the pane says must come from the position alone.
    const ScopedEnvironment nowhere(ScopedEnvironment::Values{{"TOLVAR_ENGINE", "/nowhere/stockfish"}});
    TKovWindow& window = StartWithGames(Game("W", "1. f3 e5 2. g4 Qh4# 0-1"));
    window.HandleEndKeyMsg();
    Analysis().SetAnalysing(true);
    EXPECT_EQ(PaneText(Analysis(), "state"), QStringLiteral("Checkmate: Black wins"));
    EXPECT_EQ(Analysis().Bar().WhiteShare(), 0.0);
}

TEST_F(WindowAnalysisTest, AGameThatIsNotReplayedIsNotAnalysed) {
    const auto engine = FakeEngine("normal");
    StartWithGames("[Event \"V\"]\n[Variant \"Crazyhouse\"]\n\n1. e4 d5 *\n");
    Analysis().SetAnalysing(true);
    EXPECT_EQ(PaneText(Analysis(), "state"), QStringLiteral("No position to analyse: Variant not shown."));
    EXPECT_FALSE(ShowsLine(Analysis()));
    // The refusal comes before any engine process is started.
    EXPECT_EQ(ChildProcesses(), 0);
    Analysis().AnalyseGame();
    EXPECT_FALSE(Analysis().GameRun().IsRunning());
}

TEST_F(WindowAnalysisTest, AnalyseGameWithTheInstalledEngine) {
    if (RealEngine().isEmpty()) GTEST_SKIP() << "no UCI engine installed (apt install stockfish)";
    const ScopedEnvironment environment(ScopedEnvironment::Values{{"TOLVAR_ENGINE", RealEngine().toStdString()}});
    StartWithGames(Game("W", "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0"));
    Analysis().AnalyseGame();
    ASSERT_TRUE(WaitFor([&] { return !Analysis().GameRun().IsRunning(); }, 60000));
    const EvaluationGraph& graph = Analysis().GraphDock().Graph();
    // Up to the position before the mating move; the final one, half-move 7, is not checked.
    for (int k = 0; k <= 6; ++k) EXPECT_TRUE(graph.EvaluationAt(k)) << k;
    // 3... Nf6?? allows the mate.
    EXPECT_EQ(graph.EvaluationAt(6), (Evaluation{true, 1, graph.EvaluationAt(6)->depth}));
    // The graph counts positions from the start and the notes count moves from 0, so 3... Nf6 is 6
    // here and 5 in the notes.
    EXPECT_EQ(graph.JudgementOf(6), MoveJudgement::Blunder);
    EXPECT_EQ(Analysis().MoveNotes()[5], "??");
}

} // namespace
