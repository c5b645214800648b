// Stepping through the lines of a game: a place among them and the position that stands there.
#pragma once

#include <string_view>

#include "variation_tree.h"
#include "zubmain.h"

// A place in the lines of a game: a line and how many of its moves have been played there.
// On the main line that is the half-move index, 0 at the start; in a variation at least 1.
struct LinePlace {
    int line = 0;
    int played = 0;

    bool InVariation() const { return line != 0; }
    bool operator==(const LinePlace&) const = default;
};

// The place one move back. Before a variation's first move stands the position that the
// variation branches off: the place in its parent line, or further up where that line has
// no move played yet.
LinePlace PlaceBefore(const VariationTree& tree, LinePlace place);

// The place on the main line where the variation of place leaves it: before the move that its
// outermost variation replaces. The main line's places are their own.
LinePlace MainLinePlace(const VariationTree& tree, LinePlace place);

// What PlayToPlace reached: the place itself, or the move on the way there that cannot be
// made, with the position before it.
struct PlaceReached {
    LinePlace at;
    bool failed = false;
};

// Plays, from position, which is the main line's at MainLinePlace(place), the moves of the
// variations that lead to place, each variation from the position before its first move.
// halfMoveClock goes on from the main line's, as the replay engine keeps it.
PlaceReached PlayToPlace(const VariationTree& tree, std::string_view movetext, LinePlace place,
                         Position& position, int& halfMoveClock);
