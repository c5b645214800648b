// The written forms of a move: every spelling by which a game text may name it. Only the
// board, the squares and the piece codes go into them.
#pragma once

#include <cstdint>
#include <string_view>

// The from square of a king-side castling, the to square of a queen-side one.
constexpr int16_t CastleMarker = 255;

constexpr int MoveStringCount = 6;
constexpr int MoveStringSize = 7; // six characters and the terminator

// Whether text is one of the six spellings of the move (from, to) on board, 64 piece codes by
// square (move_spellings.h); asked before the move is made.
bool TextSpellsMove(const int16_t* board, std::string_view text, int from, int to);

// Piece code 1..6 of a letter of "PNBRQK" in either case; 0 for anything else.
int16_t CharToPiece(char ch);
