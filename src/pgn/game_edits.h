// The lines a user adds to a game: each move the user makes goes into the game's movetext, as
// a step along a line the game already has, as a variation of the user's own, or as more
// moves at the end of a line. The text of the file stays as it was around them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gamestart.h"
#include "legal_moves.h"
#include "variation_walk.h"

// A stretch of a movetext, from to to (not included).
struct TextRange {
    size_t from = 0;
    size_t to = 0;

    bool Holds(size_t at) const { return from <= at && at < to; }
    bool operator==(const TextRange&) const = default;
};

// How a move found its place.
enum class MovePlacement {
    SteppedOn, // a line of the game, or one added before, makes that move there
    Started,   // a variation of the user's own begins with it
    Extended,  // it goes on at the end of a line
};

struct PlacedMove {
    LinePlace place; // after the move, in the lines of the new movetext
    MovePlacement placement = MovePlacement::SteppedOn;
};

class GameEdits {
  public:
    GameEdits(std::string movetext, GameStart start);

    const std::string& Movetext() const { return movetext_; }
    const GameStart& Start() const { return start_; }
    // Where the moves that the user added stand in the movetext, in order, none overlapping.
    const std::vector<TextRange>& Own() const { return own_; }
    bool HasOwnLines() const { return !own_.empty(); }

    // The position at place, which must be one of the game's places; none where a move on the
    // way there cannot be made.
    std::optional<Position> PositionAt(LinePlace place) const;
    // Plays move, a legal move of the position at place. None when it is not one.
    std::optional<PlacedMove> Play(LinePlace place, const LegalMove& move);
    // Whether the move that led to place is one the user added.
    bool IsOwn(LinePlace place) const;
    // The moves that Delete at place removes: the one that led there and those after it on
    // its line, when they are the user's; 0 otherwise.
    int MovesToDelete(LinePlace place) const;
    // Takes out those moves, with the lines of the user's that branch off them; returns the
    // place before them, or none when there is nothing of the user's to take out.
    std::optional<LinePlace> Delete(LinePlace place);

  private:
    VariationTree Lines() const;
    // Inserts text at at, keeping the own ranges where their text went; marks the inserted
    // characters from ownFrom to ownTo as the user's, unless a range of the user's holds them.
    void Insert(size_t at, const std::string& text, size_t ownFrom, size_t ownTo);
    void Erase(TextRange range);
    // The range of the user's that holds at, or none.
    const TextRange* OwnAt(size_t at) const;

    std::string movetext_;
    GameStart start_;
    std::vector<TextRange> own_;
};

// The place after the move that begins at offset in the lines of tree, or the start of the
// game when no move begins there.
LinePlace PlaceOfMoveAt(const VariationTree& tree, size_t offset);
