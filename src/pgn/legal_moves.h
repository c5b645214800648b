// The legal moves of a position, each with the position it leads to, and a move written as
// players write it (standard algebraic notation).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zubmain.h"

struct LegalMove {
    MoveRecord record;
    int16_t promotion = 0; // the piece code a promotion chooses; 0 for any other move

    bool IsCastling() const { return record.from == CastleMarker || record.to == CastleMarker; }
};

struct MoveAndResult {
    LegalMove move;
    Position after;
};

// Every legal move of the side to move, a promotion once for each piece it may choose, with
// the position after it (the other side to move).
std::vector<MoveAndResult> LegalMovesWithResults(const Position& position);

// The move in standard algebraic notation, as "Nbd7", "exd5", "e8=Q+", "O-O" or "Qh7#", for a
// legal move of position, after being the position it leads to.
std::string WriteSan(const Position& position, const LegalMove& move, const Position& after);
