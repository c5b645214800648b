// The game list's position search: "position:" with a FEN, and the Position button, list the
// games that reach a position and where; a game opened from there shows that half-move.
#include <algorithm>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "command_ids.h"
#include "dataman.h"
#include "game_list_window.h"
#include "opening_tree_pane.h"
#include "position_filter.h"
#include "position_index.h"
#include "viewer_fixture.h"
#include "window_tree.h"

namespace {

// The Sicilian after 3. d4, reached by games 1 and 2 by two move orders.
const std::string Sicilian = "rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq -";
// Games 1 and 4 reach this at half-move 1. Game 2 also plays e4, but only after Nf3 and c5, so it
// does not count.
const std::string AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -";
const std::string StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// The tests know these games by their place here, 1 to 4, so a new one belongs at the end. Games 1
// and 2 both have the Sicilian after five half-moves: e4 c5 Nf3 d6 d4, and Nf3 c5 e4 d6 d4.
const std::string Games = Game("Kasparov", "1. e4 c5 2. Nf3 d6 3. d4 cxd4 *") +
                          Game("Karpov", "1. Nf3 c5 2. e4 d6 3. d4 cxd4 4. Nxd4 *") +
                          Game("Kasparov", "1. d4 d5 *") + Game("Tal", "1. e4 c5 2. d4 cxd4 *");

class GameListPosition : public ViewerTest {
  protected:
    GameListWindow& OpenList() {
        TKovWindow& window = StartWithGames(Games);
        // The list is opened only once the index is ready, so the searches that follow get games
        // and not the note that indexing goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.Tree().Pane().Index().Ready(); }));
        EXPECT_TRUE(window.ActivateMenuItem(GameListCommand));
        Settle();
        return *window.GameList();
    }
    const GameListModel& Model() { return Window().GameList()->Model(); }
    void Settle() {
        // The index's word that it is ready comes through the event queue.
        QTest::qWait(20);
        // An ASSERT leaves only the function it stands in, so after a timeout the test itself goes
        // on and its own checks fail too.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Model().IsSettled(); }));
    }
    // Sets the whole text in one change, unlike the tests below that send key after key.
    void Search(const std::string& query) {
        Window().GameList()->SearchField()->setText(QString::fromStdString(query));
        Settle();
    }
    std::vector<std::string> Numbers() {
        return ColumnTexts(Model(), GameListModel::NumberColumn);
    }
    std::vector<std::string> Reached() {
        return ColumnTexts(Model(), GameListModel::ReachedColumn);
    }
};

TEST_F(GameListPosition, AFenListsTheGamesThatReachItWithTheHalfMove) {
    GameListWindow& list = OpenList();
    struct Case {
        std::string query;
        std::vector<std::string> games, halfMoves;
    };
    // The move counters after a FEN, as in "0 3", do not take part in the search. The start
    // position is reached at half-move 0, and a position that no game reaches gives no rows but
    // still shows the Reached column.
    const Case cases[] = {
        // Game 2 by another move order.
        {"position: " + Sicilian, {"1", "2"}, {"5", "5"}},
        {"position: " + Sicilian + " 0 3", {"1", "2"}, {"5", "5"}},
        {"Position:" + AfterE4, {"1", "4"}, {"1", "1"}},
        {"position: " + StartFen, {"1", "2", "3", "4"}, {"0", "0", "0", "0"}},
        // With the tag search, before or after the FEN.
        {"position: " + Sicilian + " kasparov", {"1"}, {"5"}},
        {"karpov position: " + Sicilian, {"2"}, {"5"}},
        {"position: " + Sicilian + " tal", {}, {}},
        {"position: 8/8/8/4k3/8/8/8/4K3 w - -", {}, {}},
    };
    for (const Case& c : cases) {
        Search(c.query);
        EXPECT_EQ(Numbers(), c.games) << c.query;
        EXPECT_EQ(Reached(), c.halfMoves) << c.query;
        EXPECT_FALSE(list.Table()->isColumnHidden(GameListModel::ReachedColumn)) << c.query;
    }
    // The column has to go again once the search holds no position, or it would stand empty beside
    // the tag matches.
    Search("kasparov");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(list.Table()->isColumnHidden(GameListModel::ReachedColumn));
}

TEST_F(GameListPosition, AFenThatDoesNotReadIsSaidSoAndListsNothing) {
    GameListWindow& list = OpenList();
    // The first FEN has two ranks where eight are needed. The last has its eight ranks but no
    // kings, so a board of the right shape can still be refused.
    const std::pair<std::string, std::string> cases[] = {
        {"position: rnbqkbnr/pp w KQkq -", "not eight ranks"},
        {"position: kasparov", "does not read"},
        {"position: 8/8/8/8/8/8/8/8 w - -", "does not read"},
    };
    for (const auto& [query, said] : cases) {
        Search(query);
        EXPECT_EQ(Model().rowCount(), 0) << query;
        // Only a part of the label is looked for, and the whole text is printed when it is
        // missing.
        EXPECT_NE(list.CountLabel()->text().toStdString().find(said), std::string::npos)
            << query << ": " << list.CountLabel()->text().toStdString();
    }
    // The prefix alone asks nothing yet, and says what it wants.
    Search("position:");
    // A prefix without a FEN leaves all four games listed, where a FEN that does not read lists
    // none.
    EXPECT_EQ(Model().rowCount(), 4);
    EXPECT_NE(list.CountLabel()->text().toStdString().find("FEN"), std::string::npos);
}

TEST_F(GameListPosition, TheButtonSearchesTheBoardsPositionKeepingTheWords) {
    GameListWindow& list = OpenList();
    Window().ShowGame(2);
    // The window gives its cursor out as const, and the cast lets the test move it directly. After
    // five half-moves game 2 shows the Sicilian.
    const_cast<GameCursor&>(Window().Cursor()).GoToHalfMove(5);
    Search("kasparov");
    QTest::mouseClick(list.PositionButton(), Qt::LeftButton);
    Settle();
    // The button writes the position in front of the words already there. The board shows Karpov's
    // game, yet only game 1 is left, since the word kasparov still narrows the rows.
    EXPECT_EQ(list.SearchField()->text().toStdString(), "position: " + Sicilian + " kasparov");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1"}));
    // Pressed again, on another position, it takes the place of the one searched.
    const_cast<GameCursor&>(Window().Cursor()).GoToHalfMove(0);
    QTest::mouseClick(list.PositionButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(list.SearchField()->text().toStdString(), "position: " + StartFen + " kasparov");
    // The start position is in all four games, so the word alone decides: games 1 and 3.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "3"}));
}

TEST_F(GameListPosition, AGameOpenedFromTheListShowsTheHalfMoveWhereItReachesThePosition) {
    GameListWindow& list = OpenList();
    Search("position: " + AfterE4);
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"1", "4"}));
    // Down moves from the row of game 1, the game shown so far, to the row of game 4, and Return
    // opens that one.
    QTest::keyClick(list.SearchField(), Qt::Key_Down);
    QTest::keyClick(list.SearchField(), Qt::Key_Return);
    EXPECT_EQ(Window().Cursor().Game(), 4);
    EXPECT_EQ(Window().Cursor().HalfMove(), 1);
    // Reads the position back off the board, so that a right half-move number on a wrong board
    // would be noticed.
    EXPECT_EQ(PositionSearchFen(Window().Cursor().ShownPosition()), AfterE4);
    // Without a position the game opens at its start.
    Search("karpov");
    QTest::keyClick(list.SearchField(), Qt::Key_Return);
    EXPECT_EQ(Window().Cursor().Game(), 2);
    EXPECT_EQ(Window().Cursor().HalfMove(), 0);
}

TEST_F(GameListPosition, TheRowsWaitForTheIndexAndSaySo) {
    // The window's application delivers the rows; its index is not the one asked here.
    StartWithGames(Games);
    // The store, index and model are made by hand so that the search can come before the index is
    // built. In a started window the index might be ready too early to see the waiting.
    pgnDataMan store;
    store.LoadText(Games);
    PositionIndex index;
    GameListModel model(store);
    model.SetPositionIndex(&index);
    model.Reload();
    model.SetSearch("position: " + Sicilian + " karpov");
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.IsSettled(); }));
    QTest::qWait(10);
    // No rows while the index is missing is a settled answer, not one still being worked out, and
    // the note tells it from a search that found nothing.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_NE(model.SearchNote().find("Indexing"), std::string::npos) << model.SearchNote();
    index.Build(store);
    index.Wait();
    // The model is told by hand that the index changed, and then answers the search it already has
    // without being given the text again. Games 1 and 2 reach the position, and karpov leaves game
    // 2.
    model.PositionIndexChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.IsSettled(); }));
    QTest::qWait(10);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.GameAt(0), 2);
    EXPECT_EQ(model.ReachedAt(0), 5);
}

// Typed key by key, with the list answering each key or with the keys faster than it, the
// rows are those that the index answers for the FEN, narrowed by the words' own rows.
TEST_F(GameListPosition, AFenTypedKeyByKeyListsWhatTheIndexAnswers) {
    GameListWindow& list = OpenList();
    const PositionIndex& index = Window().Tree().Pane().Index();
    struct Case {
        std::string fen, words;
    };
    const Case cases[] = {
        {Sicilian, ""}, {AfterE4, "kasparov"}, {StartFen, "tal"}, {AfterE4 + " 0 1", ""}};
    for (const Case& c : cases) {
        // ReadPositionFen gets the FEN without its counters. Where there is no " 0 1", find gives
        // npos and substr keeps the whole text.
        Position position;
        ASSERT_EQ(ReadPositionFen(c.fen.substr(0, c.fen.find(" 0 1")), false, position),
                  FenFault::None);
        // The words are searched alone first, and their rows are then used to narrow what the
        // index answers. That gives the expected rows without the list's own way of joining the
        // two.
        Search(c.words);
        const std::vector<std::string> withWords = Numbers();
        std::vector<std::string> games, halfMoves;
        for (const GameReach& reach : index.GamesReaching(position, false)) {
            if (std::find(withWords.begin(), withWords.end(), std::to_string(reach.game)) ==
                withWords.end())
                continue;
            games.push_back(std::to_string(reach.game));
            halfMoves.push_back(std::to_string(reach.halfMove));
        }
        // Every case must expect some game, or an empty list would pass without showing anything.
        ASSERT_FALSE(games.empty()) << c.fen;
        const std::string query = (c.words.empty() ? "" : c.words + " ") + "position: " + c.fen;
        // In the first pass each key waits for the rows, so a later one starts from a settled
        // result. In the second the keys come without that wait and can overtake searches still
        // running.
        for (const bool answered : {true, false}) {
            list.SearchField()->clear();
            Settle();
            for (const char key : query) {
                QTest::keyClicks(list.SearchField(), QString(QChar(key)));
                // Sleeps until an event arrives rather than spinning, which works because the
                // answer from the search reaches this thread as an event.
                while (answered && !Model().IsSettled())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            Settle();
            EXPECT_EQ(list.SearchField()->text().toStdString(), query);
            EXPECT_EQ(Numbers(), games) << query;
            EXPECT_EQ(Reached(), halfMoves) << query;
            EXPECT_NE(list.CountLabel()->text().toStdString().find("Reached at"), std::string::npos)
                << query;
        }
        // Erased back to the prefix, every game the words find is there again.
        while (list.SearchField()->text().size() > int(c.words.size() + 10))
            QTest::keyClick(list.SearchField(), Qt::Key_Backspace);
        // What is left is the words and 10 characters: "kasparov position:" where there are words,
        // "position: " where there are none. Both are a prefix with no FEN.
        Settle();
        EXPECT_EQ(Numbers(), withWords) << query;
        EXPECT_NE(list.CountLabel()->text().toStdString().find("wants a FEN"), std::string::npos);
    }
}

TEST_F(GameListPosition, ALookUpOvertakenByANewerKeyIsNeverShown) {
    GameListWindow& list = OpenList();
    std::vector<std::vector<std::string>> shown;
    // Notes the rows at each Settled signal, so rows that were shown for a moment and then
    // replaced are caught too.
    QObject::connect(&Model(), &GameListModel::Settled, [&] { shown.push_back(Numbers()); });
    struct Case {
        std::string overtaken, last;
        std::vector<std::string> games;
    };
    const Case cases[] = {
        // After 1. e4 (games 1 and 4), then after 1. d4 d5 (game 3).
        {"position: " + AfterE4,
         "position: rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq -",
         {"3"}},
        // A FEN overtaken by one that does not read.
        {"position: " + Sicilian, "position: 8/8/8/8/8/8/8/8 w - -", {}},
        // By the tag words alone.
        {"position: " + StartFen, "karpov", {"2"}},
    };
    for (const Case& c : cases) {
        // Drops what the case before left, as one connection serves all the cases.
        shown.clear();
        // Both keys before the window's thread hears from the search.
        list.SearchField()->setText(QString::fromStdString(c.overtaken));
        // No events are handled between the two texts, so the answer to the first cannot arrive
        // before the second is set.
        list.SearchField()->setText(QString::fromStdString(c.last));
        Settle();
        // Waits a little longer once settled, so that a late answer to the overtaken text would
        // still be noted.
        QTest::qWait(20);
        // Exactly one entry is wanted, the rows of the last text. For the FEN that does not read,
        // that entry is an empty list and not a missing one.
        EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{c.games})) << c.overtaken;
        EXPECT_EQ(Numbers(), c.games) << c.last;
    }
}

TEST_F(GameListPosition, ABadFenTypedKeyByKeyListsNothingAndSaysWhy) {
    GameListWindow& list = OpenList();
    const std::string query = "position: rnbqkbnr/pp w KQkq -";
    QTest::keyClicks(list.SearchField(), QString::fromStdString(query));
    Settle();
    EXPECT_EQ(Model().rowCount(), 0);
    EXPECT_NE(list.CountLabel()->text().toStdString().find("not eight ranks"), std::string::npos)
        << list.CountLabel()->text().toStdString();
    // The list still counts as a position search when the FEN does not read.
    EXPECT_TRUE(Model().ShowsReach());
}

TEST(PositionTermTest, TakesTheFenOutOfTheOtherWords) {
    struct Case {
        std::string query;
        bool asked;
        std::string fen, rest;
    };
    // Two numbers after the FEN are its counters and are dropped, so "0 1 1960" leaves 1960 as a
    // word. A single number there is a word at once. A FEN cut short, "8/8 w", is handed on as it
    // stands, for its reader to refuse.
    const Case cases[] = {
        {"kasparov 1985", false, "", "kasparov 1985"},
        {"position:", true, "", ""},
        {"white:tal position: " + StartFen + " 0 1 1960", true, StartFen, "white:tal 1960"},
        {"POSITION:" + StartFen + " 1960", true, StartFen, "1960"},
        {"position: 8/8 w", true, "8/8 w", ""},
    };
    for (const Case& c : cases) {
        const PositionTerm term = SplitPositionTerm(c.query);
        EXPECT_EQ(term.asked, c.asked) << c.query;
        EXPECT_EQ(term.fen, c.fen) << c.query;
        EXPECT_EQ(term.rest, c.rest) << c.query;
    }
    // The old position is taken out and the new one put first, with the other words after it.
    EXPECT_EQ(WithPositionTerm("tal position: 8/8 w - -", StartFen), "position: " + StartFen + " tal");
}

} // namespace

namespace {

TEST_F(GameListPosition, TheButtonOnAChess960BoardFindsTheChess960Games) {
    const std::string chess960 =
        "[Variant \"Chess960\"]\n[SetUp \"1\"]\n"
        "[FEN \"bqnbrkrn/pppppppp/8/8/8/8/PPPPPPPP/BQNBRKRN w GEge - 0 1\"]\n\n1. e4 e5 *\n\n";
    // The added game comes after the four of Games, so it is number 5 in the store and in the
    // list.
    TKovWindow& window = StartWithGames(Games + chess960);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Tree().Pane().Index().Ready(); }));
    ASSERT_TRUE(window.ActivateMenuItem(GameListCommand));
    window.ShowGame(5);
    // One half-move in, the board shows the game after 1. e4, whose back rank is not the usual
    // one.
    const_cast<GameCursor&>(window.Cursor()).GoToHalfMove(1);
    QTest::mouseClick(window.GameList()->PositionButton(), Qt::LeftButton);
    QTest::qWait(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GameList()->Model().IsSettled(); }));
    // Finding game 5 shows that the text the button wrote can be read back as a Chess960 position,
    // castling rights and all. That text is printed on failure.
    EXPECT_EQ(ColumnTexts(window.GameList()->Model(), GameListModel::NumberColumn),
              (std::vector<std::string>{"5"}))
        << window.GameList()->SearchField()->text().toStdString();
    EXPECT_EQ(ColumnTexts(window.GameList()->Model(), GameListModel::ReachedColumn),
              (std::vector<std::string>{"1"}));
}

} // namespace
