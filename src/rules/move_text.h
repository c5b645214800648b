// The short forms of a move text that name the moving piece and its target square, read once
// so that the piece is found from the target instead of by spelling every candidate.
#pragma once

#include <cstdint>
#include <string_view>

struct WrittenMove {
    int16_t piece = 0;     // piece code, 1 (pawn) .. 6 (king)
    int16_t target = -1;   // the square the text ends in
    int16_t fromFile = -1; // 0..7 where written, else -1
    int16_t fromRank = -1; // 0..7 where written, else -1
    bool capture = false;  // 'x' written, or a pawn's file of origin ("ed5")
    bool dash = false;     // '-' written between origin and target
};

// Reads "e4", "ed5", "exd5", "Nf3", "Nxf3", "Nbd2", "R1e2", "Qh4xe1", "Ng1-f3" (the text
// without its signs). Returns false for every other text, which the spelling comparison
// then decides.
bool ReadWrittenMove(std::string_view text, WrittenMove& move);
