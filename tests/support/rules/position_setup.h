// Test-only: puts an arbitrary position, written in Forsyth-Edwards notation, on the board.
#pragma once

#include <string>

#include "zubmain.h"

// Board, side to move, castling rights and en-passant square; move counters are ignored.
void SetPosition(const std::string& fen, Position& position = ThreadPosition());

// Square number of a name such as "e4".
int Square(const char* name);
