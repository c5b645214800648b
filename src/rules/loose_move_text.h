// Move texts that the standard reading refuses but other chess programs read, as old files
// write them: a promotion without "=" ("b8Q"), a piece's capture without "x" ("Ne5"), long
// algebraic forms ("e2-e4", "Ng1-f3", "e4xd5", "e4:d5", "e:d5"), castling written as the
// king's move ("e1g1"), "exd6ep" and a leading "P" for a pawn ("Pe4"). A text is read as the
// one legal move it fits; a text that no legal move or several fit names none.
#pragma once

#include <optional>
#include <string_view>

#include "zubmain.h"

struct LooseMove {
    MoveRecord move;
    int16_t promotion = 0; // piece code of a promotion, else 0
};

// The one legal move of the side to move that text fits, read loosely. In Chess960 a king's
// move is never read as castling.
std::optional<LooseMove> FindLooseMove(const Position& position, std::string_view text,
                                       bool chess960);

// Makes the move; returns 1 when made.
int MakeLooseMove(Position& position, const LooseMove& move);

// Whether a move text, its check, mate and punctuation signs left out, has the form of
// standard algebraic notation: "e4", "exd5", "e8=Q", "Nf3", "Nbxd2", "R1e2", "Qh4xe1", "O-O",
// "O-O-O". Which moves it may name is not asked.
bool IsStandardMoveText(std::string_view text);

// "--" and "Z0", as annotators write a pass to show a threat.
bool IsNullMoveText(std::string_view text);
// Passes the move to the other side, which only a side not in check may do; returns 1 when
// made.
int MakeNullMove(Position& position);
