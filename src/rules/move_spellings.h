// The table of a move's spellings and the letters that fill it in: what TextSpellsMove reads
// a text against, and what the tests write out whole.
#pragma once

#include <cstdint>
#include <string_view>

#include "dsp.h"

namespace move_spellings {

constexpr char PieceLetters[] = " PNBRQK";

enum MoveKind {
    PawnAdvance,
    PawnCapture,
    PieceMove,
    PieceCapture,
    KingSideCastling,
    QueenSideCastling,
    NoMove
};

// The six spellings of each kind of move. F and R stand for the file and rank of the origin,
// f and r for those of the target, P for the piece letter; every other character is itself.
constexpr std::string_view Spellings[][MoveStringCount] = {
    {"FRfr", "fr", "fr", "", "", "FR-fr"},
    {"FRfr", "Ff", "Ffr", "Fxfr", "", "FRxfr"},
    {"FRfr", "Pfr", "PRfr", "PFfr", "PFRfr", "PFR-fr"},
    {"FRfr", "Pxfr", "PRxfr", "PFxfr", "PFRxfr", ""},
    {"", "o-o", "O-O", "0-0", "", ""},
    {"", "o-o-o", "O-O-O", "0-0-0", "", ""},
    {"", "", "", "", "", ""},
};

inline MoveKind KindOf(const int16_t* board, int from, int to) {
    if (from == CastleMarker) return KingSideCastling;
    if (to == CastleMarker) return QueenSideCastling;
    if (from == to) return NoMove;
    if (board[from] == 1) return from % 8 == to % 8 ? PawnAdvance : PawnCapture;
    return board[to] == 0 ? PieceMove : PieceCapture;
}

// The characters that the placeholders of a spelling stand for in one move.
struct MoveLetters {
    char fromFile, fromRank, toFile, toRank, piece;

    MoveLetters(const int16_t* board, MoveKind kind, int from, int to) {
        const bool castling = kind == KingSideCastling || kind == QueenSideCastling;
        fromFile = castling ? 0 : static_cast<char>('a' + from % 8);
        fromRank = castling ? 0 : static_cast<char>('1' + from / 8);
        toFile = castling ? 0 : static_cast<char>('a' + to % 8);
        toRank = castling ? 0 : static_cast<char>('1' + to / 8);
        piece = castling ? 0 : PieceLetters[board[from]];
    }

    char Expand(char placeholder) const {
        switch (placeholder) {
        case 'F':
            return fromFile;
        case 'R':
            return fromRank;
        case 'f':
            return toFile;
        case 'r':
            return toRank;
        case 'P':
            return piece;
        default:
            return placeholder;
        }
    }
};

} // namespace move_spellings
