// The opening tree pane on its own: built in the background, the moves of a position with their
// counts, score, rating and year, and a click on a move.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dataman.h"
#include "opening_tree_pane.h"

namespace {

const char* const TreeGames = TOLVAR_PGN_FIXTURES "/index/tree.pgn";

class OpeningTree : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "tolvar_viewer_tests";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QApplication>(argc, argv);
        }
        ASSERT_STREQ(store_.LoadGames(TreeGames), "0: file loaded");
        start_.SetStart();
    }

    // Hands the store to the pane and waits until it has indexed it.
    void Index(OpeningTreePane& pane) {
        QSignalSpy ready(&pane, &OpeningTreePane::IndexReady);
        pane.SetStore(&store_);
        ASSERT_TRUE(ready.count() > 0 || ready.wait(10000));
    }

    std::unique_ptr<QApplication> app_;
    pgnDataMan store_;
    Position start_;
};

TEST_F(OpeningTree, ShowsEveryMoveWithItsGamesScoreRatingAndYear) {
    OpeningTreePane pane;
    pane.resize(500, 300);
    pane.show();
    // Asked before the index is ready, it shows the position once it is.
    pane.ShowPosition(start_, false);
    Index(pane);
    EXPECT_FALSE(pane.Progress()->isVisible());
    EXPECT_EQ(pane.GamesLabel()->text(), "6 games");
    QTreeWidget* moves = pane.Moves();
    ASSERT_EQ(moves->topLevelItemCount(), 3);
    const QStringList e4 = {"e4", "4", "25% / 25% / 25%", "", "2500", "2001"};
    const QStringList c4 = {"c4", "1", "0% / 0% / 100%", "", "2700", "2010"};
    for (int column = 0; column < e4.size(); ++column) {
        EXPECT_EQ(moves->topLevelItem(0)->text(column), e4[column]) << column;
        EXPECT_EQ(moves->topLevelItem(1)->text(column), c4[column]) << column;
    }
    const QList<QVariant> bar = moves->topLevelItem(0)->data(3, Qt::UserRole).toList();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0].toInt() + bar[1].toInt() + bar[2].toInt(), 1000);
}

TEST_F(OpeningTree, AClickOnAMoveNamesIt) {
    OpeningTreePane pane;
    pane.resize(500, 300);
    pane.show();
    Index(pane);
    Position afterE4;
    ASSERT_EQ(
        ReadPositionFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", false, afterE4),
        FenFault::None);
    pane.ShowPosition(afterE4, false);
    EXPECT_EQ(pane.GamesLabel()->text(), "4 games");
    QTreeWidget* moves = pane.Moves();
    ASSERT_EQ(moves->topLevelItemCount(), 2);
    QSignalSpy chosen(&pane, &OpeningTreePane::MoveChosen);
    const QRect row = moves->visualItemRect(moves->topLevelItem(1));
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "e5");
    // Another file: the old index is let go and the new one built.
    pane.ForgetStore();
    EXPECT_EQ(pane.Moves()->topLevelItemCount(), 0);
    EXPECT_EQ(pane.GamesLabel()->text(), "");
    Index(pane);
    EXPECT_EQ(pane.GamesLabel()->text(), "4 games");
}

} // namespace
