// The game cursor without a window: sequences of keys over a small file, with the half-move,
// the place and the position (as FEN) after each, and what its watchers are told.
#include "game_cursor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dataman.h"
#include "navigation_keys.h"
#include "temp_dir.h"

namespace {

// A main line with a castling, nested variations, a set-up game with Black to move, a move
// that cannot be made, and a last game of one move.
const char* const Games = R"([White "Main"]

1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6 1-0

[White "Nested"]

1. e4 e5 2. Nf3 Nc6 (2... d6 3. d4 exd4 (3... Nd7 4. Bc4) 4. Nxd4) 3. Bb5 a6 1-0

[White "SetUp"]
[SetUp "1"]
[FEN "4k3/8/8/8/8/8/4P3/4K3 b - - 3 40"]

40... Kd7 41. e4 Ke6 *

[White "Illegal"]

1. e4 e4 2. Nf3 Nc6 1-0

[White "Last"]

1. d4 1-0
)";

const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
const char* const AfterNf6 = "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 6 5";
const char* const AfterD6D4 = "rnbqkbnr/ppp2ppp/3p4/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq d3 0 3";
const char* const AfterNd7 = "r1bqkbnr/pppn1ppp/3p4/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R w KQkq - 1 4";
const char* const AfterBc4 = "r1bqkbnr/pppn1ppp/3p4/4p3/2BPP3/5N2/PPP2PPP/RNBQK2R b KQkq - 2 4";

enum class Key {
    Down,
    Up,
    Home,
    End,
    PageDown,
    PageUp,
    T,
    Left,
    Right,
    Enter,
    Escape,
    ControlUp,
    ControlDown,
    Click,
    Bar
};

struct Step {
    Key key;
    LinePlace to; // the place clicked, or the bar's position in to.played
    int game;
    int halfMove;
    int kept;
    LinePlace place;
    const char* fen;
    const char* lastMove; // from and to, as "e2e4"; empty for none
};

void Press(GameCursor& cursor, Key key, LinePlace to, KeyMode mode) {
    switch (key) {
    case Key::Down:
        return PressNavigationKey(cursor, NavigationKey::Down, mode);
    case Key::Up:
        return PressNavigationKey(cursor, NavigationKey::Up, mode);
    case Key::Left:
        return PressNavigationKey(cursor, NavigationKey::Left, mode);
    case Key::Right:
        return PressNavigationKey(cursor, NavigationKey::Right, mode);
    case Key::Enter:
        return PressNavigationKey(cursor, NavigationKey::Enter, mode);
    case Key::Escape:
        return PressNavigationKey(cursor, NavigationKey::Escape, mode);
    case Key::ControlUp:
        return PressNavigationKey(cursor, NavigationKey::ControlUp, mode);
    case Key::ControlDown:
        return PressNavigationKey(cursor, NavigationKey::ControlDown, mode);
    case Key::Home:
        return cursor.GoToFirst();
    case Key::End:
        return cursor.GoToLast();
    case Key::PageDown:
        return cursor.MoveBy(10);
    case Key::PageUp:
        return cursor.MoveBy(-10);
    case Key::T:
        return cursor.GoToOpeningMove();
    case Key::Click:
        return cursor.ShowPlace(to);
    case Key::Bar:
        return cursor.GoToHalfMove(to.played);
    }
}

std::string SquareName(int square) {
    return {char('a' + square % 8), char('1' + square / 8)};
}

std::string MoveName(MoveSquares move) {
    return move.Made() ? SquareName(move.from) + SquareName(move.to) : "";
}

// Records what it is told, each change after the moves announced before it.
struct Watcher : CursorObserver {
    void CursorMoving() override { told.push_back("moving"); }
    void StoreChanging() override { told.push_back("store changing"); }
    void CursorChanged(CursorChange what) override {
        std::string text;
        if (Touches(what, CursorChange::Game)) text += "game ";
        if (Touches(what, CursorChange::Position)) text += "position ";
        if (Touches(what, CursorChange::Orientation)) text += "orientation ";
        if (Touches(what, CursorChange::Numbers)) text += "numbers ";
        told.push_back(text);
    }
    std::vector<std::string> told;
};

class Cursor : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(store.Load(folder.Write("games.pgn", Games)), LoadStatus::Loaded);
        cursor.ShowFile();
    }

    TempDir folder;
    pgnDataMan store;
    GameCursor cursor{store};
};

TEST_F(Cursor, KeySequencesThroughTheFile) {
    const Step steps[] = {
        {Key::Down, {}, 1, 1, 1, {0, 1}, AfterE4, "e2e4"},
        {Key::End, {}, 1, 8, 8, {0, 8}, AfterNf6, "g8f6"},
        {Key::Up,
         {},
         1,
         7,
         7,
         {0, 7},
         "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4",
         "e1g1"},
        {Key::Down, {}, 1, 8, 8, {0, 8}, AfterNf6, "g8f6"},
        {Key::Down, {}, 1, 8, 8, {0, 8}, AfterNf6, "g8f6"},
        // A shorter game: at its end, the half-move chosen kept for a longer one.
        {Key::Right,
         {},
         2,
         6,
         8,
         {0, 6},
         "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4",
         "a7a6"},
        // Into the variation 2... d6, the bar where it leaves the main line.
        {Key::Click,
         {1, 1},
         2,
         3,
         3,
         {1, 1},
         "rnbqkbnr/ppp2ppp/3p4/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3",
         "d7d6"},
        {Key::Down, {}, 2, 3, 3, {1, 2}, AfterD6D4, "d2d4"},
        {Key::Click, {2, 1}, 2, 3, 3, {2, 1}, AfterNd7, "b8d7"},
        {Key::Down, {}, 2, 3, 3, {2, 2}, AfterBc4, "f1c4"},
        {Key::Down, {}, 2, 3, 3, {2, 2}, AfterBc4, "f1c4"},
        {Key::Up, {}, 2, 3, 3, {2, 1}, AfterNd7, "b8d7"},
        // Before a nested variation's first move: the line it branches off.
        {Key::Up, {}, 2, 3, 3, {1, 2}, AfterD6D4, "d2d4"},
        {Key::Escape,
         {},
         2,
         3,
         3,
         {0, 3},
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
         "g1f3"},
        // A set-up game, Black moving first, numbered from its position.
        {Key::Right, {}, 3, 3, 3, {0, 3}, "8/8/4k3/8/4P3/8/8/4K3 w - - 1 42", "d7e6"},
        {Key::T, {}, 3, 2, 2, {0, 2}, "8/3k4/8/8/4P3/8/8/4K3 b - e3 0 41", "e2e4"},
        {Key::Home, {}, 3, 0, 0, {0, 0}, "4k3/8/8/8/8/8/4P3/4K3 b - - 3 40", ""},
        // The board stands before the move that cannot be made, for every later half-move.
        {Key::Right, {}, 4, 0, 0, {0, 0}, StartFen, ""},
        {Key::Bar, {0, 3}, 4, 3, 3, {0, 0}, AfterE4, ""},
        {Key::Up, {}, 4, 2, 2, {0, 0}, AfterE4, ""},
        {Key::Up, {}, 4, 1, 1, {0, 0}, AfterE4, "e2e4"},
        {Key::Right,
         {},
         5,
         1,
         1,
         {0, 1},
         "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1",
         "d2d4"},
        // Right stops at the last game; Enter goes on to the first, at its second half-move.
        {Key::Right,
         {},
         5,
         1,
         1,
         {0, 1},
         "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1",
         "d2d4"},
        {Key::Enter,
         {},
         1,
         2,
         2,
         {0, 2},
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
         "e7e5"},
        {Key::Left,
         {},
         1,
         2,
         2,
         {0, 2},
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
         "e7e5"},
        {Key::PageDown, {}, 1, 8, 8, {0, 8}, AfterNf6, "g8f6"},
        {Key::PageUp, {}, 1, 0, 0, {0, 0}, StartFen, ""},
    };
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        Press(cursor, step.key, step.to, KeyMode::Classic);
        EXPECT_EQ(cursor.Game(), step.game);
        EXPECT_EQ(cursor.HalfMove(), step.halfMove);
        EXPECT_EQ(cursor.KeptHalfMove(), step.kept);
        // The main line's place is its half-move; past an illegal move the place is not kept.
        if (step.place.InVariation()) {
            EXPECT_EQ(cursor.Place(), step.place);
        }
        EXPECT_EQ(cursor.InVariation(), step.place.InVariation());
        EXPECT_EQ(cursor.ShownFen(), step.fen);
        EXPECT_EQ(MoveName(cursor.LastMove()), step.lastMove);
    }
}

const char* const AfterNf3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
const char* const AfterNc6 = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
const char* const AfterD6 = "rnbqkbnr/ppp2ppp/3p4/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3";

// A step of today's keys, with the offer of moves on after it: how many places, which one
// selected (none offered: 0).
struct ChoiceStep {
    KeyMode mode;
    Key key;
    int game;
    int halfMove;
    LinePlace place;
    const char* fen;
    size_t offered;
    size_t selected;
};

TEST_F(Cursor, TodaysKeysStepWithLeftAndRightAndOfferTheVariations) {
    constexpr KeyMode Today = KeyMode::Today;
    const ChoiceStep steps[] = {
        {Today, Key::ControlDown, 2, 0, {0, 0}, StartFen, 0, 0},
        {Today, Key::Right, 2, 1, {0, 1}, AfterE4, 0, 0},
        {Today, Key::Left, 2, 0, {0, 0}, StartFen, 0, 0},
        {Today, Key::Right, 2, 1, {0, 1}, AfterE4, 0, 0},
        {Today, Key::Down, 2, 2, {0, 2}, nullptr, 0, 0},
        {Today, Key::Right, 2, 3, {0, 3}, AfterNf3, 0, 0},
        // 2... Nc6 or the variation 2... d6: offered, the board unmoved.
        {Today, Key::Right, 2, 3, {0, 3}, AfterNf3, 2, 0},
        {Today, Key::Down, 2, 3, {0, 3}, AfterNf3, 2, 1},
        {Today, Key::Down, 2, 3, {0, 3}, AfterNf3, 2, 1},
        {Today, Key::Right, 2, 3, {1, 1}, AfterD6, 0, 0},
        {Today, Key::Right, 2, 3, {1, 2}, AfterD6D4, 0, 0},
        // 3... exd4 or the nested 3... Nd7.
        {Today, Key::Right, 2, 3, {1, 2}, AfterD6D4, 2, 0},
        {Today, Key::Up, 2, 3, {1, 2}, AfterD6D4, 2, 0},
        {Today, Key::Down, 2, 3, {1, 2}, AfterD6D4, 2, 1},
        {Today, Key::Enter, 2, 3, {2, 1}, AfterNd7, 0, 0},
        // Left at a variation's first move: back where it branched, out to the main line.
        {Today, Key::Left, 2, 3, {1, 2}, AfterD6D4, 0, 0},
        {Today, Key::Left, 2, 3, {1, 1}, AfterD6, 0, 0},
        {Today, Key::Left, 2, 3, {0, 3}, AfterNf3, 0, 0},
        {Today, Key::Right, 2, 3, {0, 3}, AfterNf3, 2, 0},
        {Today, Key::Escape, 2, 3, {0, 3}, AfterNf3, 0, 0},
        {Today, Key::Right, 2, 3, {0, 3}, AfterNf3, 2, 0},
        // Left while offered steps back as ever.
        {Today, Key::Left, 2, 2, {0, 2}, nullptr, 0, 0},
        {Today, Key::Right, 2, 3, {0, 3}, AfterNf3, 0, 0},
        {Today, Key::Right, 2, 3, {0, 3}, AfterNf3, 2, 0},
        {Today, Key::Right, 2, 4, {0, 4}, AfterNc6, 0, 0},
        // Down never offers: it goes on along the line shown.
        {Today, Key::Up, 2, 3, {0, 3}, AfterNf3, 0, 0},
        {Today, Key::Down, 2, 4, {0, 4}, AfterNc6, 0, 0},
        {Today, Key::ControlDown, 3, 3, {0, 3}, "8/8/4k3/8/4P3/8/8/4K3 w - - 1 42", 0, 0},
        {Today, Key::ControlUp, 2, 4, {0, 4}, AfterNc6, 0, 0},
        {Today, Key::Up, 2, 3, {0, 3}, AfterNf3, 0, 0},
        {Today, Key::Right, 2, 3, {0, 3}, AfterNf3, 2, 0},
        // Another game closes the offer.
        {Today, Key::ControlUp, 1, 3, {0, 3}, nullptr, 0, 0},
        {Today, Key::ControlDown, 2, 3, {0, 3}, AfterNf3, 0, 0},
        // The classic keys: Right changes the game, Control does nothing, no offer.
        {KeyMode::Classic, Key::ControlDown, 2, 3, {0, 3}, AfterNf3, 0, 0},
        {KeyMode::Classic, Key::Right, 3, 3, {0, 3}, "8/8/4k3/8/4P3/8/8/4K3 w - - 1 42", 0, 0},
        {KeyMode::Classic, Key::Left, 2, 3, {0, 3}, AfterNf3, 0, 0},
        {KeyMode::Classic, Key::Down, 2, 4, {0, 4}, AfterNc6, 0, 0},
        {KeyMode::Classic, Key::ControlUp, 2, 4, {0, 4}, AfterNc6, 0, 0},
        // At the end of the game Right has nowhere to go.
        {Today, Key::End, 2, 6, {0, 6}, nullptr, 0, 0},
        {Today, Key::Right, 2, 6, {0, 6}, nullptr, 0, 0},
    };
    int number = 0;
    for (const ChoiceStep& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        Press(cursor, step.key, {}, step.mode);
        EXPECT_EQ(cursor.Game(), step.game);
        EXPECT_EQ(cursor.HalfMove(), step.halfMove);
        EXPECT_EQ(cursor.InVariation(), step.place.InVariation());
        if (step.place.InVariation()) {
            EXPECT_EQ(cursor.Place(), step.place);
        }
        if (step.fen) {
            EXPECT_EQ(cursor.ShownFen(), step.fen);
        }
        EXPECT_EQ(cursor.Choice().places.size(), step.offered);
        EXPECT_EQ(cursor.Choice().selected, step.selected);
    }
}

TEST_F(Cursor, OffersTheMainMoveFirstThenEachVariationWithItsMove) {
    const std::string games = "1. e4 e5 (1... c5 2. Nf3) (1... e6 (1... c6)) 2. Nf3 *\n";
    ASSERT_EQ(store.Load(folder.Write("choice.pgn", games)), LoadStatus::Loaded);
    cursor.ShowFile();
    cursor.GoToHalfMove(1);
    const std::vector<LinePlace> places = cursor.NextPlaces();
    std::vector<std::string> written;
    for (const LinePlace& place : places) {
        const NamedMove move = cursor.MoveAt(place);
        EXPECT_EQ(move.halfMove, 2);
        written.emplace_back(move.written);
    }
    EXPECT_EQ(written, (std::vector<std::string>{"e5", "c5", "e6", "c6"}))
        << "a variation opened before another's first move stands in for the same move";
    cursor.GoToHalfMove(2);
    EXPECT_EQ(cursor.NextPlaces().size(), 1u);
    EXPECT_FALSE(cursor.OpenChoice()) << "one way on is no choice";
    EXPECT_FALSE(cursor.Choice().IsOpen());
}

TEST_F(Cursor, NamesTheMoveThatCannotBeMade) {
    cursor.GoToGame(4);
    cursor.GoToHalfMove(4);
    EXPECT_EQ(cursor.Named().halfMove, 2);
    EXPECT_EQ(cursor.Named().written, "e4");
    EXPECT_TRUE(cursor.Named().illegal);
    cursor.GoToHalfMove(1);
    EXPECT_EQ(cursor.Named().halfMove, 1);
    EXPECT_FALSE(cursor.Named().illegal);
}

TEST_F(Cursor, GamesAndHalfMovesStayInTheirRanges) {
    cursor.GoToGame(6);
    EXPECT_EQ(cursor.Game(), 5) << "one past the last game";
    cursor.GoToGame(0);
    EXPECT_EQ(cursor.Game(), 1);
    EXPECT_EQ(cursor.HalfMoves(), (IndexRange{0, 8}));
    cursor.GoToHalfMove(-3);
    EXPECT_EQ(cursor.HalfMove(), 0);
}

TEST_F(Cursor, TellsItsWatchersWhatChanged) {
    Watcher watcher;
    cursor.AddObserver(watcher);
    cursor.StepOn();
    cursor.MoveGameBy(1);
    cursor.Turn();
    cursor.ShowPlace({1, 1});
    cursor.BackToMainLine();
    cursor.StoreChanging();
    cursor.ShowFile();
    cursor.RemoveObserver(watcher);
    cursor.StepOn();
    EXPECT_EQ(watcher.told,
              (std::vector<std::string>{"moving", "position numbers ", "moving",
                                        "game position numbers ", "orientation ", "moving",
                                        "position numbers ", "moving", "position numbers ",
                                        "moving", "store changing", "moving",
                                        "game position numbers "}));
}

TEST(CursorWithoutFile, OnlyMovesTheNumbers) {
    pgnDataMan store;
    GameCursor cursor(store);
    Watcher watcher;
    cursor.AddObserver(watcher);
    cursor.StepOn();
    cursor.MoveGameBy(1);
    cursor.NextGame();
    cursor.GoToOpeningMove();
    cursor.ShowPlace({1, 1});
    EXPECT_FALSE(cursor.HasFile());
    EXPECT_EQ(cursor.HalfMove(), 2);
    EXPECT_EQ(cursor.Game(), 1);
    EXPECT_EQ(cursor.KeptHalfMove(), -1);
    EXPECT_EQ(cursor.ShownFen(), StartFen);
    EXPECT_EQ(watcher.told, (std::vector<std::string>(3, "numbers ")));
    cursor.Turn();
    EXPECT_TRUE(cursor.Reversed()) << "the board turns without a file";
}

} // namespace
