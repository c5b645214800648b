// The text of the label above the move bar.
#pragma once

#include <string>

#include "game_cursor.h"
#include "pape.h"

// "1. e4", "1...e5", "23. Be7#", or "   Start" at the start position, the move numbers as the
// engine's game counts them. Where the game cannot be played on, the label says why: "8...Qb7
// illegal", "xyzzy: not a move", "6. bad move number". A token too long for the label's
// buffer is cut. A game that is not shown says why.
std::string MoveLabelText(const ParseAndPlayEngine& engine, const NamedMove& named);
