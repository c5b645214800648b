// Test-only: every spelling of a move written out, to hold the matching of move texts against.
#pragma once

#include "dsp.h"

// The spellings of the move last passed to algbrGnu; unused slots are empty.
extern thread_local char mvstr[MoveStringCount][MoveStringSize];

// Writes the spellings of the move (from, to) on board, 64 piece codes by square, into mvstr,
// slot by slot as move_spellings.h lists them. Call it before the move is made.
void algbrGnu(const int16_t* board, int from, int to);
