// The evaluation and clock graph: its data, the mistakes it marks, a click on it, its image.
#include "evaluation_graph.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "pape.h"
#include "temp_dir.h"
#include "variation_tree.h"

namespace {

// Seven half-moves, with the evaluation missing at the fifth and both figures missing at the
// seventh. Evaluations are from White's side, so a rise after a Black move is Black's loss.
const char* const Blundered =
    "1. e4 { [%eval 0.3] [%clk 0:05:00] } 1... e5 { [%eval 0.25] [%clk 0:05:00] } "
    "2. Qh5 { [%eval 0.1] [%clk 0:04:50] } 2... Ke7 { [%eval 2.5] [%clk 0:04:20] } "
    "3. Qxe5+ { [%clk 0:04:45] } 3... Kf6 { [%eval #-1] [%clk 0:04:10] } 4. Qf5# 1-0";

TEST(EvaluationGraph, MarksTheMovesThatLoseMuchAndLeavesGapsWithoutFigures) {
    int argc = 0;
    // Widgets need a QApplication, and only one may exist at a time, so each test makes its own.
    // It keeps a reference to argc, which must therefore outlive it.
    QApplication app(argc, nullptr);
    EvaluationGraph graph;
    ParseAndPlayEngine engine;
    engine.Reset(Blundered);
    const std::string movetext = Blundered;
    const VariationTree tree = BuildVariationTree(engine);
    // Index 0 is the position before the first move, so seven half-moves take eight labels.
    std::vector<std::string> labels = {"", "1. e4", "1... e5", "2. Qh5", "2... Ke7", "3. Qxe5+",
                                       "3... Kf6", "4. Qf5#"};
    graph.SetGame(MainLineFigures(movetext, tree.MainLine()), labels, false);
    ASSERT_TRUE(graph.HasData());
    EXPECT_EQ(graph.EvaluationAt(5), std::nullopt);
    EXPECT_EQ(graph.EvaluationAt(6), (Evaluation{true, -1, 0}));
    EXPECT_EQ(graph.JudgementOf(1), MoveJudgement::None); // no figure before the first move
    EXPECT_EQ(graph.JudgementOf(3), MoveJudgement::None);
    EXPECT_EQ(graph.JudgementOf(4), MoveJudgement::Blunder); // Ke7 gives White +2.5
    EXPECT_EQ(graph.JudgementOf(5), MoveJudgement::None);    // no figure after it
    // Signs have no entry for the start: index 3 belongs to half-move 4, where the figure goes
    // from 0.1 to 2.5.
    const std::vector<std::string> signs = {"", "", "", "??", "", "", ""};
    EXPECT_EQ(graph.JudgementSigns(), signs);
    EXPECT_EQ(graph.DescribeHalfMove(4).toStdString(), "2... Ke7?? \u00B7 +2.50 \u00B7 4:20");

    // The engine's figure stands over the file's, and fills a gap.
    QSignalSpy changed(&graph, &EvaluationGraph::judgementsChanged);
    graph.SetAnalysis(3, {false, 20, 18});
    // Evaluations are in hundredths of a pawn. White's fifth half-move now goes from 250 to 300, a
    // gain, so it stays unmarked even with its gap filled. The signal still comes once for each
    // call.
    graph.SetAnalysis(5, {false, 300, 18});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(graph.EvaluationAt(3), (Evaluation{false, 20, 18}));
    EXPECT_EQ(graph.JudgementOf(5), MoveJudgement::None);

    graph.resize(400, 100);
    graph.show();
    QSignalSpy chosen(&graph, &EvaluationGraph::halfMoveChosen);
    // A click need not hit a point exactly: a few pixels inside the right edge gives the last
    // half-move, and near the left edge the start.
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(graph.width() - 4, 50));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 7);
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(2, 50));
    EXPECT_EQ(chosen[1][0].toInt(), 0);
}

TEST(EvaluationGraph, SavesItsImageAtTheSizeAsked) {
    int argc = 0;
    QApplication app(argc, nullptr);
    TempDir folder;
    EvaluationGraph graph;
    graph.SetGame({MoveFigures{}, MoveFigures{Evaluation{false, 300, 0}, 300.0, {}}}, {"", "1. e4"},
                  false);
    const std::string png = (folder.Path() / "graph.png").string();
    ASSERT_TRUE(graph.SaveImage(QString::fromStdString(png), {300, 80}));
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(300, 80));
    // At +3 White's light share reaches three quarters of the height; Black's dark share
    // stands over it.
    EXPECT_GT(qGray(image.pixel(250, 30)), 200);
    // Rows count from the top, so in 80 rows the border lies near row 20: row 12 is in the dark
    // share and row 30 in the light.
    EXPECT_LT(qGray(image.pixel(250, 12)), 80);
    const std::string svg = (folder.Path() / "graph.svg").string();
    // The call is the same as for the PNG; only the extension differs.
    ASSERT_TRUE(graph.SaveImage(QString::fromStdString(svg), {300, 80}));
    // A folder that does not exist is reported by the return value.
    EXPECT_FALSE(graph.SaveImage("/nonexistent/folder/graph.png", {300, 80}));
}

} // namespace
