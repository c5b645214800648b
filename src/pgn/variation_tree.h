// The lines of play of one game's movetext: the main line and every variation, nested to any
// depth, with where each variation branches off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "annotations.h"

class ParseAndPlayEngine;

// A move as the movetext writes it, by its place in the movetext.
struct WrittenMove {
    size_t offset = 0;
    // What names the move, as the replay engine cuts it: "Qxa1" of "Qxa1+!".
    uint32_t nameLength = 0;
    // With the check sign and punctuation glyphs that follow it: "Qxa1+!".
    uint32_t writtenLength = 0;

    std::string_view Name(std::string_view movetext) const {
        return movetext.substr(offset, nameLength);
    }
    std::string_view Written(std::string_view movetext) const {
        return movetext.substr(offset, writtenLength);
    }
};

// The main line, or a variation: a line that stands in for a move of another line.
struct MoveLine {
    static constexpr int None = -1;

    int parent = None; // the line it branches off; None for the main line
    // The moves of the parent line played before the variation: it stands in for the parent's
    // next move, so it starts from the position before that move.
    int movesBefore = 0;
    // The game's half-move index of the line's first move: odd for White.
    int firstHalfMove = 1;
    std::vector<WrittenMove> moves;

    int HalfMoveOf(size_t move) const { return firstHalfMove + static_cast<int>(move); }
};

// Variations nested deeper than this are a fault of the game: they are not walked.
inline constexpr int DeepestNesting = 1000;

struct VariationTree {
    // The main line first, as the replay engine reads it; then the variations in the order in
    // which their opening parentheses stand. A variation's parent comes before it.
    std::vector<MoveLine> lines;
    // What stands between the main line's tokens, as the replay engine reads it: comments,
    // escape lines, variations and glyphs, in the order of the text.
    std::vector<AnnotationSpan> annotations;
    // Whether the game is played by Chess960's rules, which read a king's move as no castling.
    bool chess960 = false;

    // Where the first variation nested deeper than DeepestNesting opens, in the movetext;
    // none when there is no such variation. Its moves, and those of the variations inside
    // it, belong to no line.
    static constexpr size_t NoneTooDeep = static_cast<size_t>(-1);
    size_t tooDeepAt = NoneTooDeep;

    const MoveLine& MainLine() const { return lines.front(); }
    size_t VariationCount() const { return lines.size() - 1; }
};

// Reads the lines of the game that the engine holds (handed to it by Reset(text)), in one pass
// over its movetext, and leaves the engine rewound. The main line's moves are the half-moves
// that the engine replays; a variation stands behind the move that it replaces, and one that
// stands before any move of its line replaces the line's first move.
VariationTree BuildVariationTree(ParseAndPlayEngine& engine);
