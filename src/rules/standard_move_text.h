// The legal moves of a position and their standard algebraic notation, for the moves that a
// game writes otherwise: the checker names the standard form beside the form written.
#pragma once

#include <string>
#include <string_view>

#include "zubmain.h"

// Writes the legal moves of the side to move to list (MoveTableSize entries); returns their
// number.
int GenLegalMoves(const Position& position, MoveRecord* list);

// The move in standard algebraic notation, without a check or mate sign: "Nbd2", "exd5",
// "b8=Q", "O-O". promotion is the piece code chosen by a promotion, else unused.
std::string StandardMoveText(const Position& position, const MoveRecord& move, int16_t promotion);

// Whether a move text, its check, mate and punctuation signs left out, has the form of
// standard algebraic notation: "e4", "exd5", "e8=Q", "Nf3", "Nbxd2", "R1e2", "Qh4xe1", "O-O",
// "O-O-O". Which moves it may name is not asked.
bool IsStandardMoveText(std::string_view text);
