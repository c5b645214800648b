// The names of openings, looked up by position in the openings table compiled into the program,
// so that a game that reaches a named position by another move order finds its name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "gamestart.h"
#include "position_key.h"

struct OpeningName {
    std::string_view eco;  // as "D37"
    std::string_view name; // as "Queen's Gambit Declined: Three Knights Variation"
};

// The table's name for the position itself, a position of standard chess; none when it has none.
std::optional<OpeningName> NameOfPosition(const Position& position);

// For each half-move of the game's main line from the start on, the name of the deepest named
// position reached up to it: the last entry is the game's opening, an entry its name while one
// steps through it. Empty for a game that is not replayed; none at all for Chess960 games.
std::vector<std::optional<OpeningName>> OpeningNamesAlong(std::string_view movetext,
                                                          const GameStart& start);
