// Test-only: a copy of the whole position, to tell whether something changed it, the
// invariants that every position reached by legal moves keeps, and whether the check's board
// holds what a position holds.
#pragma once

#include "check_board.h"
#include "zubmain.h"

#include <array>
#include <cstdint>
#include <string>

struct PositionImage {
    std::array<int16_t, 64> board, color;
    int16_t tomove, opponent, passsquare;
    std::array<MoveCounter, 3> kingmoves;
    std::array<std::array<MoveCounter, 2>, 3> rookmoves;

    static PositionImage Of(const Position& position);
    bool operator==(const PositionImage& other) const = default;
};

// Empty when the position is sound; otherwise what is wrong with it.
std::string PositionFault(const Position& position);

// Whether the check's board has the pieces, square sets, side to move and en-passant square of
// the position.
bool SameSquares(const CheckBoard& checked, const Position& position);
