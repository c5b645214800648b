// The opening tree in the window: View → Opening Tree shows it beside the score, it follows the
// cursor, a move chosen in it is played on the board, another file is indexed afresh, and the
// window closes while it is being indexed.
#include <string>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "opening_tree_pane.h"
#include "viewer_fixture.h"
#include "window_moves.h"
#include "window_tree.h"

namespace {

constexpr int OpeningTreeCommand = 130;

std::string Tagged(const std::string& tags, const std::string& movetext) {
    return tags + "[Result \"*\"]\n\n" + movetext + "\n\n";
}

// The first game has variations, nested; the next two put into the tree the moves that the
// first one plays only in its variations, or not at all. The fourth starts from a set-up
// position with Black to move; the fifth is a Chess960 game from the usual array, the last a
// game of another variant.
const std::string TreeFile =
    Game("A", "1. e4 e5 2. Nf3 Nc6 (2... d6 3. d4 exd4 (3... Nd7 4. Bc4) 4. Nxd4) 3. Bb5 a6 1-0") +
    Game("B", "1. e4 e5 2. Nf3 d6 3. d4 Nd7 4. Bc4 1/2-1/2") + Game("C", "1. d4 d5 0-1") +
    Tagged("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 35\"]\n", "35... Kd7 36. e4 *") +
    Tagged("[Variant \"Chess960\"]\n", "1. d4 *") +
    Tagged("[Variant \"Crazyhouse\"]\n", "1. e4 e5 *");

class WindowTreeTest : public ViewerTest {
  protected:
    OpeningTreePane& Pane() { return Window().Tree().Pane(); }
    std::string Label() { return Window().MoveLabel()->GetText(); }
    std::string Games() { return Pane().GamesLabel()->text().toStdString(); }

    // Shows the tree, as View → Opening Tree does, once the file is indexed.
    void ShowTree() {
        ASSERT_TRUE(Window().ActivateMenuItem(OpeningTreeCommand));
        WaitForIndex();
    }
    void WaitForIndex() {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Pane().Index().Ready() && Pane().Progress()->isHidden(); }, 10000));
    }
    // The moves the tree lists, each with its number of games.
    std::string Moves() {
        std::string moves;
        QTreeWidget* list = Pane().Moves();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            moves += (row ? " " : "") + list->topLevelItem(row)->text(0).toStdString() + ":" +
                     list->topLevelItem(row)->text(1).toStdString();
        return moves;
    }
    // Clicks on the move in the tree, and lets the window take it.
    void Choose(const std::string& san) {
        QTreeWidget* list = Pane().Moves();
        const auto found = list->findItems(QString::fromStdString(san), Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << san << " in " << Moves();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
        QApplication::processEvents();
    }
};

TEST_F(WindowTreeTest, TheViewCommandShowsTheTreeThatFollowsTheCursor) {
    TKovWindow& window = StartWithGames(TreeFile);
    EXPECT_TRUE(Pane().isHidden());
    ASSERT_TRUE(window.MenuAction(OpeningTreeCommand)->isCheckable());
    EXPECT_EQ(window.MenuAction(OpeningTreeCommand)->isChecked(), false);
    ShowTree();
    EXPECT_TRUE(Pane().isVisible());
    EXPECT_EQ(window.MenuAction(OpeningTreeCommand)->isChecked(), true);
    EXPECT_EQ(Games(), "3 games") << "the set-up game does not reach the start";
    EXPECT_EQ(Moves(), "e4:2 d4:1");
    window.HandleDownKeyMsg();
    EXPECT_EQ(Games(), "2 games");
    EXPECT_EQ(Moves(), "e5:2");
    window.ShowVariationPlace({1, 1});
    EXPECT_EQ(Moves(), "d4:1") << "after 2...d6, a variation's move";
    // A set-up game, a Chess960 game whose start matches only Chess960 games, a game that
    // is not replayed.
    const struct {
        int game;
        const char* games;
        const char* moves;
    } starts[] = {{4, "1 game", "Kd7:1"}, {5, "1 game", "d4:1"}, {6, "", ""}};
    for (const auto& start : starts) {
        window.ShowGame(start.game);
        window.HandleHomeKeyMsg();
        EXPECT_EQ(Games(), start.games) << start.game;
        EXPECT_EQ(Moves(), start.moves) << start.game;
    }
    // The command again, or the dock's own close button, hides it.
    ASSERT_TRUE(window.ActivateMenuItem(OpeningTreeCommand));
    EXPECT_TRUE(Pane().isHidden());
    EXPECT_EQ(window.MenuAction(OpeningTreeCommand)->isChecked(), false);
    ASSERT_TRUE(window.ActivateMenuItem(OpeningTreeCommand));
    Pane().close();
    EXPECT_EQ(window.MenuAction(OpeningTreeCommand)->isChecked(), false);
}

TEST_F(WindowTreeTest, TheBoardAndTheScoreMakeRoomForTheTreeAndTakeItBack) {
    TKovWindow& window = StartWithGames(TreeFile);
    const BoardLayout alone = window.Layout();
    ShowTree();
    QApplication::processEvents();
    const TSize client = window.GetClientSize();
    EXPECT_LT(client.cx, window.GetWindowSize().cx - 300) << "the tree is wide enough to read";
    EXPECT_LE(window.Layout().controls.window.cx, client.cx) << "nothing is hidden under the dock";
    EXPECT_LT(window.Layout().squareSide, alone.squareSide);
    ASSERT_TRUE(window.ActivateMenuItem(OpeningTreeCommand));
    QApplication::processEvents();
    EXPECT_EQ(window.Layout(), alone);
}

TEST_F(WindowTreeTest, TheTreeOfASmallFileCountsItsGamesAndScores) {
    StartWith(TOLVAR_PGN_FIXTURES "/index/tree.pgn");
    ShowTree();
    EXPECT_EQ(Games(), "6 games");
    EXPECT_EQ(Moves(), "e4:4 c4:1 d4:1");
    const QTreeWidgetItem* e4 = Pane().Moves()->topLevelItem(0);
    EXPECT_EQ(e4->text(2), "25% / 25% / 25%") << "one of the four games has no result";
    EXPECT_EQ(e4->text(4), "2500") << "the rating of the players of White";
    EXPECT_EQ(e4->text(5), "2001");
    Choose("e4");
    EXPECT_EQ(Games(), "4 games");
    EXPECT_EQ(Moves(), "c5:2 e5:1");
}

TEST_F(WindowTreeTest, AMoveChosenInTheTreeIsPlayedWhereTheGameGoesOnWithIt) {
    struct Case {
        int game;
        LinePlace from;
        const char* move;
        const char* label; // the move label after it
    };
    const Case cases[] = {
        {1, {0, 0}, "e4", "1. e4"},      // the main line's next move
        {1, {0, 3}, "Nc6", "2...Nc6"},   // the main line, where a variation stands too
        {1, {0, 3}, "d6", "(2...d6)"},   // into the variation
        {1, {1, 1}, "d4", "(3. d4)"},    // along the variation
        {1, {1, 2}, "Nd7", "(3...Nd7)"}, // into the variation inside it
        {4, {0, 0}, "Kd7", "35...Kd7"},  // a set-up game
        {1, {0, 0}, "d4", "(1. d4)"},    // a move the game does not play: a line of one's own
    };
    TKovWindow& window = StartWithGames(TreeFile);
    ShowTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        window.ShowGame(c.game);
        window.ShowVariationPlace(c.from);
        Choose(c.move);
        EXPECT_EQ(Label(), c.label);
        EXPECT_TRUE(Pane().Note()->isHidden());
    }
    EXPECT_NE(std::string(window.Store().GetpGame(1)).find("(1. d4)"), std::string::npos);
    EXPECT_EQ(Moves(), "d5:1") << "the tree of the position the line of one's own reached";
}

TEST_F(WindowTreeTest, TheKeysWorkTheFocusedTreeAndTheBoardsAgainOutsideIt) {
    TKovWindow& window = StartWithGames(TreeFile);
    ShowTree();
    QTreeWidget* list = Pane().Moves();
    ASSERT_EQ(Moves(), "e4:2 d4:1");
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    list->setCurrentItem(list->topLevelItem(0));
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(list, key);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    EXPECT_EQ(Label(), StartMoveLabel) << "the board stays where it was";
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Label(), "(1. d4)") << "Enter plays the tree's move, and only it";
    window.GetClientWidget()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetClientWidget()->hasFocus(); }));
    QTest::keyClick(window.GetClientWidget(), Qt::Key_Left);
    EXPECT_EQ(Label(), StartMoveLabel) << "the board's keys where the board has the focus";
}

TEST_F(WindowTreeTest, AGameHeldAsItsTagsTakesNoMoveAndTheTreeSaysSo) {
    TKovWindow& window = Start();
    window.SetReadLimits(window.Store().GetTextLimit(), 10'000);
    window.OpenFile(folder.Write(
        "long.pgn", TreeFile + Game("Long", "1. e4 {" + std::string(50'000, 'x') + "} e5 *")));
    ASSERT_TRUE(window.Store().IsCutShort(7));
    ShowTree();
    window.ShowGame(7);
    window.HandleHomeKeyMsg();
    Choose("e4");
    EXPECT_EQ(Label(), "   Start");
    EXPECT_EQ(Pane().Note()->text().toStdString(), "1. e4 cannot be played in this game.");
    EXPECT_FALSE(Pane().Note()->isHidden());
}

TEST_F(WindowTreeTest, AnotherFileIsIndexedAfresh) {
    TKovWindow& window = StartWith(TOLVAR_PGN_FIXTURES "/index/tree.pgn");
    ShowTree();
    EXPECT_EQ(Games(), "6 games");
    window.OpenFile(folder.Write("other.pgn", TreeFile));
    WaitForIndex();
    EXPECT_EQ(Games(), "3 games");
    EXPECT_EQ(Moves(), "e4:2 d4:1");
    // Every position of every main line that is replayed; the last game is not.
    EXPECT_EQ(Pane().Index().PositionCount(), 7u + 8u + 3u + 3u + 2u);
}

// Enough games that their index takes a while.
std::string ManyGames() {
    std::string many;
    for (int game = 0; game < 20000; ++game) many += Game("W", KnightShuffle(60));
    return many;
}

TEST_F(WindowTreeTest, AFileOpenedWhileAnotherIsBeingIndexedIsIndexedInstead) {
    TKovWindow& window = StartWithGames(ManyGames());
    ASSERT_TRUE(window.ActivateMenuItem(OpeningTreeCommand));
    if (Pane().Index().Ready()) GTEST_SKIP() << "the file was indexed before another was opened";
    EXPECT_EQ(Games(), "Indexing the file's games…");
    window.OpenFile(folder.Write("other.pgn", TreeFile));
    WaitForIndex();
    EXPECT_EQ(Games(), "3 games");
    EXPECT_EQ(Moves(), "e4:2 d4:1");
}

TEST_F(WindowTreeTest, ANewBoardWhileTheFileIsBeingIndexedIsIndexedInstead) {
    TKovWindow& window = StartWithGames(ManyGames());
    ASSERT_TRUE(window.ActivateMenuItem(OpeningTreeCommand));
    if (Pane().Index().Ready()) GTEST_SKIP() << "the file was indexed before the new board";
    window.Moves().NewBoard();
    WaitForIndex();
    EXPECT_EQ(Games(), "1 game");
    EXPECT_EQ(Moves(), "");
}

TEST_F(WindowTreeTest, TheWindowClosesWhileTheFileIsBeingIndexed) {
    TKovWindow& window = StartWithGames(ManyGames());
    if (Pane().Index().Ready()) GTEST_SKIP() << "the file was indexed before the window closed";
    window.GetFrameWidget()->close();
    // The fixture ends the application here, the workers still at it.
}

} // namespace
