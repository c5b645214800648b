// A position's key: a 64-bit hash of the first four fields of its FEN (the pieces, the side to
// move, the castling rights and the en passant square), and the comparison it stands for.
#pragma once

#include <cstdint>
#include <string_view>

#include "fen_reader.h"

using PositionKey = uint64_t;

// Whether the side to move can take en passant: a pawn stands beside the pawn that has just
// advanced two squares and the capture leaves its king safe. Only then does the en passant
// square count, as the openings table and chessops write FENs: after 1. e4 it is "-".
bool EnPassantPossible(const Position& position);

// The key of a position; a Chess960 game's positions have keys of their own, so that they
// match only positions of Chess960 games.
PositionKey KeyOf(const Position& position, bool chess960);

// Whether two positions have the same first four FEN fields, the en passant square counting
// only where a capture there is possible.
bool SamePosition(const Position& a, const Position& b);

// Reads a position from a FEN, of which the first four fields are needed; the two move
// counters may follow.
FenFault ReadPositionFen(std::string_view fen, bool chess960, Position& out);

// Why a FEN gives no position, in a few words: "not one king a side".
const char* ExplainFenFault(FenFault fault);
