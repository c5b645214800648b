// Where the user stands in the open file: the game, the half-move, the half-move kept for the
// next game, the place inside a variation, the side the board is seen from and the position
// shown, with the rules for moving through them. The window and its panes watch it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pape.h"
#include "variation_tree.h"
#include "variation_walk.h"
#include "zubmain.h"

class pgnDataMan;

// What a change touched, as a set of flags.
enum class CursorChange : unsigned {
    None = 0,
    Game = 1,        // another game, or no file: its tags, its score, its range of half-moves
    Position = 2,    // the position shown, its move and its place, also when shown afresh
    Orientation = 4, // the side the board is seen from
    Numbers = 8,     // the game number, the half-move or their ranges, as the bars show them
    Choice = 16,     // the choice of the next move opened, closed or moved
};
constexpr CursorChange operator|(CursorChange a, CursorChange b) {
    return CursorChange(unsigned(a) | unsigned(b));
}
constexpr bool Touches(CursorChange set, CursorChange one) {
    return (unsigned(set) & unsigned(one)) != 0;
}

// The squares a move went from and to, for the king when it castles; -1 for no move.
struct MoveSquares {
    int from = -1;
    int to = -1;

    bool Made() const { return from >= 0; }
    bool operator==(const MoveSquares&) const = default;
};

// The move that the label above the move bar names: its game half-move index, as the file
// writes it, and whether it could not be made. Where the main line's count stops at a token out
// of place, its last half-move is the token's, named by the count ("Bad move number").
struct NamedMove {
    int halfMove = 0;
    std::string_view written;
    bool illegal = false;
    std::string_view countFault;
};

// First to last, both included.
struct IndexRange {
    int first = 0;
    int last = 100;

    int Clamp(int index) const { return std::clamp(index, first, std::max(first, last)); }
    bool operator==(const IndexRange&) const = default;
};

// The moves offered where the game goes on in more than one way: the line's own next move
// first, then each variation that stands in for it, as the places they lead to.
struct MoveChoice {
    std::vector<LinePlace> places;
    size_t selected = 0;

    bool IsOpen() const { return !places.empty(); }
};

class CursorObserver {
  public:
    virtual ~CursorObserver() = default;
    // Before the position shown changes: what was drawn from it can be finished first.
    virtual void CursorMoving() {}
    virtual void CursorChanged(CursorChange what) = 0;
    // The store is about to hold other games: nothing may read its texts until it shows them.
    virtual void StoreChanging() {}
};

class GameCursor {
  public:
    // The half-move that Next Game and T go to: the position after Black's first move.
    static constexpr int OpeningHalfMove = 2;

    explicit GameCursor(const pgnDataMan& store);
    GameCursor(const GameCursor&) = delete;
    GameCursor& operator=(const GameCursor&) = delete;

    void AddObserver(CursorObserver& observer);
    void RemoveObserver(CursorObserver& observer);

    // The store is about to read another file: nothing may point into its texts meanwhile.
    void StoreChanging();
    // The store holds at least one game: game 1 at its start.
    void ShowFile();
    // No file: the numbers as a window has them before any file, the start position.
    void ShowNoFile();

    // Along the main line, to half-move k of the current game, clamped to its range; with no
    // file only the number moves.
    void GoToHalfMove(int halfMove);
    void MoveBy(int halfMoves);
    void GoToFirst();
    void GoToLast();
    void GoToOpeningMove();
    // Up and Down: one half-move back and on, along the variation while one is shown.
    void StepBack();
    void StepOn();
    // From a variation to the main line, where the variation leaves it; nothing elsewhere.
    void BackToMainLine();
    // The position at a place in the lines of the game: in a variation, the main line
    // standing where the variation leaves it.
    void ShowPlace(LinePlace place);

    // The store holds the current game with another movetext: its lines are read anew and
    // place, a place in them, is shown.
    void GameTextChanged(LinePlace place);

    // The places one move on from where the cursor stands: the line's next move first, then
    // the variations that stand in for it; none at the end of a line or past a move that
    // cannot be made.
    std::vector<LinePlace> NextPlaces() const;
    // The move of a place among the lines, as the file writes it, and its game half-move.
    NamedMove MoveAt(LinePlace place) const;
    // Offers the next places when there are two or more; false, and nothing offered, else.
    bool OpenChoice();
    // Moves the offer's selection by that many, within the offer.
    void MoveChoice(int by);
    // Shows the place selected, which closes the offer.
    void FollowChoice();
    void CloseChoice();
    // Open until it is followed, closed, or the position shown changes.
    const struct MoveChoice& Choice() const { return choice_; }

    // Game number g, clamped to the file's range, at the half-move kept.
    void GoToGame(int game);
    void MoveGameBy(int games);
    // Game number g at its start, as a game chosen from the list opens.
    void GoToGameStart(int game);
    // The next game, the first after the last, at the opening half-move.
    void NextGame();

    void Turn();

    bool HasFile() const { return keptHalfMove_ != -1; }
    int Game() const { return game_; }
    IndexRange Games() const { return games_; }
    // The main line's half-move: the one shown, or where the variation shown leaves it.
    int HalfMove() const { return halfMove_; }
    IndexRange HalfMoves() const { return halfMoves_; }
    // The half-move the user chose last, at which the next game is shown; -1 with no file.
    int KeptHalfMove() const { return keptHalfMove_; }
    LinePlace Place() const { return place_; }
    bool InVariation() const { return place_.InVariation(); }
    bool Reversed() const { return reversed_; }

    const Position& ShownPosition() const;
    int ShownHalfMoveClock() const;
    int ShownMoveNumber() const;
    std::string ShownFen() const;
    // The move that led to the position shown; none at the start of a line and where the
    // board stands before a move that could not be made.
    MoveSquares LastMove() const { return lastMove_; }
    NamedMove Named() const { return named_; }

    // The replay of the current game: its start, its annotations behind the move shown.
    const ParseAndPlayEngine& Replay() const { return engine_; }
    const VariationTree& Lines() const { return lines_; }

  private:
    void Notify(CursorChange what);
    void NotifyMoving();
    // Selects game_ afresh: counts, reads its lines, shows it at the kept half-move.
    void ShowCurrentGame();
    // Replays the main line to halfMove_; keep says whether it becomes the kept half-move.
    void ReplayMainLine(bool keep);
    // Replays to halfMove and notes the move made last; returns the failing half-move or 0.
    int ReplayRecordingMove(int halfMove);
    void ShowMainLine();
    int VariationMoveNumber() const;

    const pgnDataMan& store_;
    std::vector<CursorObserver*> observers_;
    ParseAndPlayEngine engine_;
    VariationTree lines_;
    int game_ = 0;
    IndexRange games_;
    int halfMove_ = 0;
    IndexRange halfMoves_;
    int keptHalfMove_ = -1;
    // The half-move at which the last replay stopped because its move could not be made, or 0.
    int failedHalfMove_ = 0;
    // The half-move at which the main line's count stops at a bad move number or at moves after
    // the result, or 0: the board stands there as after the half-move before.
    int countStop_ = 0;
    int countCode_ = 0;
    // Inside a variation: the place, the position there and its half-move clock, and whether
    // the move shown could not be made. On the main line the place is the main line's.
    LinePlace place_;
    Position variationBoard_;
    int variationClock_ = 0;
    bool variationStopped_ = false;
    MoveSquares lastMove_;
    NamedMove named_;
    bool reversed_ = false;
    struct MoveChoice choice_;
};

// The squares of the move that turned before into after, for the side to move in before.
MoveSquares MoveBetween(const Position& before, const Position& after);
