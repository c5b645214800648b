// Where a game's first error is seen on the board, so that a list of faulty games can lead to
// the move at fault.
#pragma once

#include <string_view>

#include "gamecheck.h"
#include "gamestart.h"

// The half-move of the main line at which error (CheckGame's, of movetext from start) stands,
// where a replay stops and names why: a move that cannot be made, or a bad move number, is the
// half-move after those before it; moves after the result stand at the result; a game without
// a result at its last half-move.
int ErrorHalfMove(std::string_view movetext, const GameStart& start, const GameError& error);
