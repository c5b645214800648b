// The written forms of a move: every spelling by which a game text may name it.
#pragma once

#include <cstdint>
#include <string_view>

struct Position;

constexpr int MoveStringCount = 6;
constexpr int MoveStringSize = 7; // six characters and the terminator

// The spellings of the move last passed to algbrGnu; unused slots are empty.
extern thread_local char mvstr[MoveStringCount][MoveStringSize];

// Writes the spellings of the move (from, to) in position into mvstr.
// Call it before the move is made.
void algbrGnu(const Position& position, int from, int to);

// Whether text is one of the spellings that algbrGnu would write for the move (from, to).
bool TextSpellsMove(const Position& position, std::string_view text, int from, int to);

// Piece code 1..6 of a letter of "PNBRQK" in either case; 0 for anything else.
int16_t CharToPiece(char ch);
