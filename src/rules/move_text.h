// A move text read once: where the move ends and its signs begin, the piece written after '=',
// and for the short forms the moving piece, its target square and the origin written, so that
// the piece is found from the target instead of by spelling every candidate.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextMove {
    size_t length = 0;             // the characters of the move, before '=' and its signs
    bool promotionWritten = false; // '=' follows the move
    int16_t promotion = 0;         // piece code of the letter after '=', 0 for none
    // Something before the signs, a promotion piece after '=', and behind it only a check or
    // mate sign and then punctuation ("+", "#", "++", then "!", "?", "!!", "??", "!?", "?!").
    bool wellFormed = false;
    // "e4", "ed5", "exd5", "Nf3", "Nxf3", "Nbd2", "R1e2", "Qh4xe1", "Ng1-f3"; every other move
    // is left to the spelling comparison. The fields below hold for a short form only.
    bool shortForm = false;
    int16_t piece = 0;     // piece code, 1 (pawn) .. 6 (king)
    int16_t target = -1;   // the square the move ends in
    int16_t fromFile = -1; // 0..7 where written, else -1
    int16_t fromRank = -1; // 0..7 where written, else -1
    bool capture = false;  // 'x' written, or a pawn's file of origin ("ed5")
    bool dash = false;     // '-' written between origin and target
};

// The longest text, signs included, that can name a move.
constexpr size_t LongestMoveText = 13;

// Reads a NUL-terminated text.
TextMove ReadTextMove(const char* text);
