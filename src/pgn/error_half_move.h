// Where a game's first error is seen on the board, so that a list of faulty games can lead to
// the move at fault.
#pragma once

#include <string_view>

#include "gamecheck.h"
#include "gamestart.h"

// The half-move of the main line at which error (CheckGame's, of movetext from start) stands:
// a move that cannot be made is its own half-move, where the replay stops and names it; a bad
// move number, or moves after the result, the last half-move before it; a game without a
// result its last half-move.
int ErrorHalfMove(std::string_view movetext, const GameStart& start, const GameError& error);
