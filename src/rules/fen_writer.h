// A position written in Forsyth-Edwards notation, all six fields.
#pragma once

#include <string>

struct Position;

// The en passant field names the square passed over after every two-square pawn advance,
// whether or not a pawn could take there. The two counters are the replay's: half-moves
// since the last capture or pawn move, and the number of the move to be played next.
std::string WriteFen(const Position& position, int halfMoveClock, int fullMoveNumber);
