// The game list: its rows and columns, sorting, searching, and how it works with the main
// window.
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "board_layout.h"
#include "command_ids.h"
#include "game_list_window.h"
#include "viewer_fixture.h"

namespace {

// Tags missing, odd and out of order, names in UTF-8 and in Latin-1.
const std::string Collection =
    "1. c4 *\n\n"
    "[Event \"Hastings\"]\n[Date \"1895.08.05\"]\n[Round \"10\"]\n[White \"Pillsbury\"]\n"
    "[Black \"Tarrasch\"]\n[Result \"1-0\"]\n[ECO \"D50\"]\n[WhiteElo \"2600\"]\n\n"
    "1. d4 d5 2. c4 e6 1-0\n\n"
    "[White \"R\xC3\xA9ti, Richard\"]\n[Black \"Alekhine\"]\n[Round \"9\"]\n[Result \"0-1\"]\n"
    "[Date \"1925.??.??\"]\n[BlackElo \"2700\"]\n\n1. Nf3 0-1\n\n"
    "[Black \"M\xF6ller\"]\n[White \"Tal \\\"Misha\\\" [Riga]\"]\n[Event]\n[Round \"2.10\"]\n"
    "[White \"Second White tag\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *\n\n";

class GameList : public ViewerTest {
  protected:
    GameListWindow& OpenList(const std::string& games) {
        TKovWindow& window = StartWithGames(games);
        EXPECT_TRUE(window.ActivateMenuItem(GameListCommand));
        EXPECT_TRUE(window.GameList());
        // The half-moves are counted on a thread of their own.
        window.GameList()->Table()->sortByColumn(GameListModel::HalfMovesColumn,
                                                 Qt::AscendingOrder);
        // Back to file order, from which the tests start. Some of them read the Half-moves column
        // straight after this, so the rows must be settled before the list is handed over.
        window.GameList()->Table()->sortByColumn(GameListModel::NumberColumn, Qt::AscendingOrder);
        Settle();
        return *window.GameList();
    }
    const GameListModel& Model() { return Window().GameList()->Model(); }
    // Until the rows answer what was typed and clicked: they are worked out on another thread.
    void Settle() { ASSERT_TRUE(QTest::qWaitFor([this] { return Model().IsSettled(); })); }
    // One character at a time, as typed; QTest types ASCII only.
    void Type(const char* utf8) {
        // Inserts at the cursor and so adds to the text already there. A test that wants a fresh
        // search clears the field first.
        for (const QChar c : QString::fromUtf8(utf8)) Window().GameList()->SearchField()->insert(c);
        Settle();
    }
    std::vector<std::string> Numbers() {
        return ColumnTexts(Model(), GameListModel::NumberColumn);
    }
    // Gives 0 when no row is current, which cannot be mistaken for a game since they count from 1.
    // The row is turned into a game number because sorting and searching move the games about.
    int SelectedGame() {
        const QModelIndex current = Window().GameList()->Table()->currentIndex();
        return current.isValid() ? Model().GameAt(current.row()) : 0;
    }
};

TEST_F(GameList, ShowsEveryGameWithItsTagsAsTheFileWritesThem) {
    OpenList(Collection);
    const GameListModel& model = Model();
    ASSERT_EQ(model.rowCount(), 4);
    // Twelve with the "Reached at" column, which the model has even when no position is searched;
    // its cells are then empty.
    ASSERT_EQ(model.columnCount(), 12);
    std::vector<std::string> titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles.push_back(
            model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"No.", "White", "Black", "Result", "Date", "Event", "Round",
                                        "ECO", "White Elo", "Black Elo", "Half-moves",
                                        "Reached at"}));
    // Game 1 has no tags and still gets a row. In game 4 the Black tag comes before White, [Event]
    // has no value and reads as empty, and the first of its two White tags counts. Its escaped
    // quotes come out plain, and its Latin-1 name comes out as UTF-8.
    const std::vector<std::vector<std::string>> rows = {
        {"1", "", "", "", "", "", "", "", "", "", "1", ""},
        {"2", "Pillsbury", "Tarrasch", "1-0", "1895.08.05", "Hastings", "10", "D50", "2600", "",
         "4", ""},
        {"3", "R\xC3\xA9ti, Richard", "Alekhine", "0-1", "1925.??.??", "", "9", "", "", "2700",
         "1", ""},
        {"4", "Tal \"Misha\" [Riga]", "M\xC3\xB6ller", "", "", "", "2.10", "", "", "", "5", ""},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 12; ++column) {
            EXPECT_EQ(
                model.data(model.index(row, column), Qt::DisplayRole).toString().toStdString(),
                rows[size_t(row)][size_t(column)])
                << "row " << row << ", column " << column;
        }
    }
}

TEST_F(GameList, CountsTheHalfMovesOfASetUpGameFromItsPosition) {
    // Black moves first in the study, so Kd7, e4 and Ke6 make 3 half-moves, whatever the move
    // numbers say. The game tagged as Atomic counts 0 although its text has a move.
    OpenList("[White \"Study\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 60\"]\n\n"
             "60... Kd7 61. e4 Ke6 *\n\n" +
             Game("Variant", "1. e4 *").insert(0, "[Variant \"Atomic\"]\n"));
    EXPECT_EQ(ColumnTexts(Model(), GameListModel::HalfMovesColumn),
              (std::vector<std::string>{"3", "0"}));
}

TEST_F(GameList, SortsByAnyColumnEitherWayKeepingTiesInFileOrder) {
    GameListWindow& list = OpenList(Collection);
    // Rounds compare as numbers: 2.10, 9, 10, where plain text would put 10 first. Descending
    // order does not turn ties round: games 1 and 3, with one half-move each, stay 1 before 3.
    // Accented names sort by their letters, so M\xC3\xB6ller falls between Alekhine and Tarrasch.
    const struct {
        int column;
        Qt::SortOrder order;
        std::vector<std::string> numbers;
    } sorts[] = {
        // Missing tags last either way.
        {GameListModel::BlackColumn, Qt::AscendingOrder, {"3", "4", "2", "1"}},
        {GameListModel::BlackColumn, Qt::DescendingOrder, {"2", "4", "3", "1"}},
        {GameListModel::WhiteColumn, Qt::AscendingOrder, {"2", "3", "4", "1"}},
        {GameListModel::RoundColumn, Qt::AscendingOrder, {"4", "3", "2", "1"}},
        {GameListModel::WhiteEloColumn, Qt::DescendingOrder, {"2", "1", "3", "4"}},
        {GameListModel::HalfMovesColumn, Qt::AscendingOrder, {"1", "3", "2", "4"}},
        {GameListModel::HalfMovesColumn, Qt::DescendingOrder, {"4", "2", "1", "3"}},
        {GameListModel::DateColumn, Qt::AscendingOrder, {"2", "3", "1", "4"}},
        {GameListModel::NumberColumn, Qt::DescendingOrder, {"4", "3", "2", "1"}},
    };
    for (const auto& sort : sorts) {
        // The sorts follow one another in the same table, so a result must not depend on the order
        // left by the last one. The half-move sort leaves game 4 first, yet sorting by date puts
        // the undated games back as 1, 4.
        list.Table()->sortByColumn(sort.column, sort.order);
        Settle();
        EXPECT_EQ(Numbers(), sort.numbers) << "column " << sort.column << " order " << sort.order;
    }
}

TEST_F(GameList, TheSelectedGameStaysSelectedThroughASort) {
    GameListWindow& list = OpenList(Collection);
    Window().ShowGame(4);
    EXPECT_EQ(SelectedGame(), 4);
    // Game 4 moves from the fourth row to the second here, so a selection kept by row number would
    // land on game 1.
    list.Table()->sortByColumn(GameListModel::BlackColumn, Qt::DescendingOrder);
    Settle();
    EXPECT_EQ(SelectedGame(), 4);
}

TEST_F(GameList, SearchNarrowsTheRowsAndCountsThem) {
    GameListWindow& list = OpenList(Collection);
    // The search field has the focus as soon as the list opens, so one can type without a click.
    EXPECT_EQ(list.focusWidget(), list.SearchField());
    EXPECT_EQ(list.CountLabel()->text().toStdString(), "4 games");
    // A query without accents finds the name written with one.
    Type("reti");
    EXPECT_EQ(Numbers(), std::vector<std::string>{"3"});
    EXPECT_EQ(list.CountLabel()->text().toStdString(), "1 of 4 games");
    list.SearchField()->clear();
    // The query is UTF-8 and the name in the file is Latin-1, so the two meet only if both are
    // read into the same letters first.
    Type("black:m\xC3\xB6");
    EXPECT_EQ(Numbers(), std::vector<std::string>{"4"});
    list.SearchField()->clear();
    Type("year:1800-1899");
    EXPECT_EQ(Numbers(), std::vector<std::string>{"2"});
    // The field now holds "year:1800-1899x". A year that does not read narrows nothing, so all
    // four games come back.
    Type("x");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4"})) << "not a year yet";
    list.SearchField()->setText("nobody");
    Settle();
    EXPECT_EQ(Model().rowCount(), 0);
    EXPECT_EQ(list.CountLabel()->text().toStdString(), "0 of 4 games");
}

TEST_F(GameList, KeysFasterThanTheSearchEndOnTheRowsOfTheLastText) {
    GameListWindow& list = OpenList(Collection);
    for (const char* text : {"r", "re", "ret", "reti", "ret", "re", "r", "", "t", "ta", "tal"})
        list.SearchField()->setText(text);
    // Read before any events are handled, so the rows are still those from before the first key.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4"}))
        << "the keys did not wait for the search";
    Settle();
    EXPECT_EQ(Numbers(), std::vector<std::string>{"4"});
    EXPECT_EQ(list.CountLabel()->text().toStdString(), "1 of 4 games");
    // Game 4 is the only match and becomes the selected row, although the main window still shows
    // game 1.
    EXPECT_EQ(SelectedGame(), 4);
}

TEST_F(GameList, TypingInTheTableGoesOnInTheSearchField) {
    GameListWindow& list = OpenList(Collection);
    list.Table()->setFocus();
    // The keys go to the table, which hands them to the search field, and the search then runs as
    // if typed there.
    QTest::keyClicks(list.Table(), "ret");
    Settle();
    EXPECT_EQ(list.SearchField()->text().toStdString(), "ret");
    EXPECT_EQ(Numbers(), std::vector<std::string>{"3"});
}

TEST_F(GameList, EnterInTheSearchFieldShowsTheFirstMatchOrTheRowMovedTo) {
    std::string games;
    for (const char* white : {"Anand", "Botvinnik", "Carlsen", "Anderssen", "Andersson"})
        games += Game(white, "1. e4 e5 2. Nf3 Nc6 1-0");
    GameListWindow& list = OpenList(games);
    // Leaves games 1, 4 and 5, so rows and game numbers differ from here on.
    Type("and");
    QTest::keyClick(list.SearchField(), Qt::Key_Return);
    EXPECT_EQ(Window().GameBar()->GetPosition(), 1);
    EXPECT_EQ(Window().GameLabel()->GetText(), "Game 1 of 5");
    // Two steps down from the first row reach the third, which is game 5. The focus stays in the
    // search field, and the arrows still move the row.
    QTest::keyClick(list.SearchField(), Qt::Key_Down);
    QTest::keyClick(list.SearchField(), Qt::Key_Down);
    QTest::keyClick(list.SearchField(), Qt::Key_Return);
    EXPECT_EQ(Window().GameBar()->GetPosition(), 5);
    EXPECT_NE(Window().HeaderText()->GetText().find("Andersson"), std::string::npos);
    EXPECT_TRUE(list.isVisible()) << "the list stays open beside the main window";
    list.Table()->setFocus();
    // One row up from game 5 is game 4, not the game before it in the file's numbering alone:
    // games 2 and 3 are not listed.
    QTest::keyClick(list.Table(), Qt::Key_Up);
    QTest::keyClick(list.Table(), Qt::Key_Return);
    EXPECT_EQ(Window().GameBar()->GetPosition(), 4) << "Enter in the table";
    // The row's place is asked of the view, so the click lands on it whatever the row height or
    // scrolling.
    const QRect first = list.Table()->visualRect(Model().index(0, GameListModel::WhiteColumn));
    // A double click reaches the view as a click and then the second press.
    QTest::mouseClick(list.Table()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list.Table()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(Window().GameBar()->GetPosition(), 1) << "a double click";
}

TEST_F(GameList, FollowsTheMainWindowsGame) {
    std::string games;
    // The names count from 0 and the games from 1, so Player 2 is game 3 and Player 20 is game 21.
    for (int i = 0; i < 30; ++i) games += Game("Player " + std::to_string(i), KnightShuffle(4));
    GameListWindow& list = OpenList(games);
    EXPECT_EQ(SelectedGame(), 1);
    Window().DispatchCommand(ControlDownKeyCommand);
    EXPECT_EQ(SelectedGame(), 2);
    Window().ShowGame(30);
    EXPECT_EQ(SelectedGame(), 30);
    // Thirty rows may not fit in the table, so besides selecting the game the list has to scroll
    // to it.
    const QRect shown = list.Table()->viewport()->rect();
    EXPECT_TRUE(shown.contains(list.Table()->visualRect(list.Table()->currentIndex()).center()))
        << "the current game is in view";
    // After the last game the next is the first again, and the selection goes along.
    Window().HandleNextGameMsg();
    EXPECT_EQ(SelectedGame(), 1);
    // Game 4 is Player 3 and does not match, so showing it must clear the selection and not leave
    // the row of another game marked. Game 3, Player 2, is the first match, and game 21, Player
    // 20, is listed as well.
    Type("white:2");
    Window().ShowGame(4);
    EXPECT_EQ(SelectedGame(), 0) << "game 4 is not among the rows";
    EXPECT_TRUE(list.Table()->selectionModel()->selectedRows().empty());
    QTest::keyClick(list.SearchField(), Qt::Key_Return);
    EXPECT_EQ(Window().GameBar()->GetPosition(), 3)
        << "Enter with no row selected: the first match";
    EXPECT_EQ(SelectedGame(), 3);
    Window().ShowGame(21);
    EXPECT_EQ(SelectedGame(), 21);
}

TEST_F(GameList, AGameChosenThereOpensAtItsStart) {
    GameListWindow& list = OpenList(Game("One", KnightShuffle(10)) + Game("Two", KnightShuffle(10)));
    // Moves game 1 to half-move 6 first. Both games have the same moves, so half-move 6 exists in
    // the second as well, and a 0 there can only mean that it was opened at its start.
    SimulateScroll(*Window().MoveBar(), TScrollAction::Thumb, 6);
    ASSERT_EQ(Window().Cursor().KeptHalfMove(), 6);
    Type("two");
    QTest::keyClick(list.SearchField(), Qt::Key_Return);
    EXPECT_EQ(Window().Cursor().Game(), 2);
    EXPECT_EQ(Window().Cursor().HalfMove(), 0);
    EXPECT_EQ(Window().MoveLabel()->GetText(), StartMoveLabel);
}

TEST_F(GameList, OpensOnTheCurrentGameAndEscapeClosesIt) {
    std::string games;
    for (int i = 0; i < 5; ++i) games += Game("P" + std::to_string(i), "1. e4 1-0");
    TKovWindow& window = StartWithGames(games);
    window.ShowGame(4);
    // This key press opens the list, and by then the window shows game 4. The list must take over
    // that game and not begin at the first.
    SimulateKeyPress(window, {TVirtualKey::None, 'l', false, true, false});
    ASSERT_TRUE(window.GameList());
    GameListWindow& list = *window.GameList();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(SelectedGame(), 4);
    QTest::keyClick(list.SearchField(), Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    // Keys of the main window do there what they always did.
    SimulateKeyPress(window, {TVirtualKey::Down, 0, false, true, false});
    EXPECT_EQ(window.GameBar()->GetPosition(), 5);
}

TEST_F(GameList, HoldsLessThan64BytesAGameBesideTheTexts) {
    std::string games;
    for (int i = 0; i < 3000; ++i) games += Game("Player " + std::to_string(i), "1. e4 e5 1-0");
    GameListWindow& list = OpenList(games);
    // A search is made first, so that what the model keeps for its result is counted too.
    QTest::keyClicks(list.SearchField(), "player 1");
    Settle();
    // Makes sure that the limit below is held against the number of games really loaded.
    ASSERT_EQ(Model().GetGameCount(), 3000);
    EXPECT_LT(Model().GetMemoryUse(), 64u * 3000);
}

TEST_F(GameList, TheGameLabelCountsAsTheListDoes) {
    std::string games;
    // Each game is a bare result without moves, which still counts as a game. There are over a
    // thousand of them, so that the separator in "1,234" appears.
    for (int i = 0; i < 1234; ++i) games += Game("Player", "1-0");
    GameListWindow& list = OpenList(games);
    EXPECT_EQ(list.CountLabel()->text().toStdString(), "1,234 games");
    EXPECT_EQ(Window().GameLabel()->GetText(), "Game 1 of 1,234");
    Window().ShowGame(1000);
    // Totals have a separator, but a game's own number has none, in the label as in the list. Row
    // 999 counts from 0 and so holds game 1000.
    EXPECT_EQ(Window().GameLabel()->GetText(), "Game 1000 of 1,234") << "the number as in No.";
    EXPECT_EQ(Numbers()[999], "1000");
}

TEST_F(GameList, AnotherFileReplacesTheRows) {
    GameListWindow& list = OpenList(Collection);
    Type("reti");
    Window().OpenFile(
        folder.Write("other.pgn", Game("Reti", "1. Nf3 1-0") + Game("Euwe", "1. d4 1-0")));
    EXPECT_TRUE(list.isVisible());
    // The text in the search field stays and is applied to the new file at once. The rows are read
    // straight after OpenFile, without Settle, so they must be up to date when it returns.
    EXPECT_EQ(list.CountLabel()->text().toStdString(), "1 of 2 games");
    EXPECT_EQ(Numbers(), std::vector<std::string>{"1"});
}

// Where the list opens on screens of several sizes, the main window as made and filling the
// screen: docked in the window's right column, never over the board, the bars, the labels,
// the buttons, the tags or the score.
struct ListPlace {
    // The size of the screen that the window is started on, in pixels.
    TSize screen;
    // When set, the frame is stretched over the whole screen before the list is opened.
    bool filling;
    // A screen as small as the window leaves the list what room there is.
    bool roomy = true;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// ListPlace. It names the failing screen in the output in place of raw bytes.
void PrintTo(const ListPlace& c, std::ostream* out) {
    *out << c.screen.cx << " x " << c.screen.cy << (c.filling ? " filling it" : "");
}

// Every control and the board with its coordinates clear of the list, in the frame's pixels.
void ExpectNothingUnder(const TKovWindow& window, const QRect& list) {
    const QWidget* client = window.GetClientWidget();
    const QWidget* frame = window.GetFrameWidget();
    // Controls give their place within the client area, while the docked list's geometry is
    // relative to the frame. Both must be in the same pixels before they are compared.
    const auto inFrame = [client, frame](const TRect& r) {
        return QRect(client->mapTo(frame, QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
    };
    const TControl* kept[] = {window.GameBar(),   window.MoveBar(),       window.GameLabel(),
                              window.MoveLabel(), window.ReverseButton(), window.NextGameButton(),
                              window.HeaderText(), window.GameText(),     window.ScoreLabel()};
    for (const TControl* control : kept)
        EXPECT_FALSE(list.intersects(inFrame(control->GetRect()))) << control->GetId();
    EXPECT_FALSE(list.intersects(inFrame(window.Layout().BoardWithLabels())))
        << "the board and its coordinates";
    // The point at x = width is the first pixel right of the client area, so the list may touch
    // its edge but not enter it. This also catches a list over an empty part of the client area,
    // which the checks above would let pass.
    EXPECT_GE(list.left(), client->mapTo(frame, QPoint(client->width(), 0)).x())
        << "right of the client area";
}

// The fixture serves both TEST_P and TEST_F. GetParam() may be called only in the first kind, as
// the second has no ListPlace to give.
class GameListPlace : public ViewerTest, public ::testing::WithParamInterface<ListPlace> {};

TEST_P(GameListPlace, IsDockedRightOfTheBoardAndItsControls) {
    const ListPlace& c = GetParam();
    TKovWindow& window = StartWith(folder.Write("games.pgn", Collection), c.screen);
    QWidget* frame = window.GetFrameWidget();
    if (c.filling) {
        // The stretched frame must be laid out before the list opens, so events are handled and
        // the window is updated first. Otherwise the list would be placed against the old size.
        frame->setGeometry(0, 0, c.screen.cx, c.screen.cy);
        QApplication::processEvents();
        window.UpdateWindow();
    }
    ASSERT_TRUE(window.ActivateMenuItem(GameListCommand));
    QApplication::processEvents();
    window.UpdateWindow();
    GameListWindow& list = *window.GameList();
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.isFloating());
    // The cast relies on the frame being a QMainWindow, which is what knows the dock areas.
    EXPECT_EQ(static_cast<QMainWindow*>(frame)->dockWidgetArea(&list), Qt::RightDockWidgetArea);
    if (c.roomy) {
        // Only where the screen is roomy: the 640 x 480 case is excused from the width, but not
        // from staying clear of the board.
        EXPECT_GE(list.width(), 300) << "room for the search field and the first columns";
    }
    ExpectNothingUnder(window, list.geometry());
}

// The third value is roomy and true when left out, so only the smallest screen turns it off.
INSTANTIATE_TEST_SUITE_P(Screens, GameListPlace,
                         ::testing::Values(ListPlace{{640, 480}, false, false},
                                           ListPlace{{1024, 768}, false},
                                           ListPlace{{1366, 768}, true},
                                           ListPlace{{1920, 1080}, false},
                                           ListPlace{{1920, 1080}, true},
                                           ListPlace{{2560, 1440}, true}));

TEST_F(GameListPlace, OpensAgainBesideTheMainWindowAsItIsNow) {
    TKovWindow& window = StartWith(folder.Write("games.pgn", Collection), {640, 480});
    ASSERT_TRUE(window.ActivateMenuItem(GameListCommand));
    GameListWindow& list = *window.GameList();
    // Escape hides the list, so the resize below happens while it is out of sight.
    QTest::keyClick(list.SearchField(), Qt::Key_Escape);
    ASSERT_FALSE(list.isVisible());
    // The window grows while the list is closed. Opened again, the list must be placed by the new
    // size, since its old place may now lie over the board or the controls.
    window.Resize({760, 600});
    QApplication::processEvents();
    window.UpdateWindow();

    ASSERT_TRUE(window.ActivateMenuItem(GameListCommand));
    QApplication::processEvents();
    window.UpdateWindow();
    ExpectNothingUnder(window, list.geometry());
}

} // namespace
