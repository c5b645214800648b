// What every position reached by legal moves keeps, for the fuzzers to check.
#pragma once

#include <cstdint>
#include <string>

struct PositionImage {
    int16_t board[64], color[64], tomove, opponent, passsquare, kingmoves[3], rookmoves[3][2];
    static PositionImage Now();
    bool operator==(const PositionImage& other) const;
};

// Empty when the position is sound; otherwise what is wrong with it.
std::string PositionFault();
