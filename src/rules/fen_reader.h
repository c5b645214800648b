// Reading a position written in Forsyth-Edwards notation, as a game's FEN tag gives it.
#pragma once

#include <string>
#include <string_view>

#include "zubmain.h"

// Why a FEN gives no position.
enum class FenFault {
    None,
    FieldCount,      // not six fields
    RankCount,       // not eight ranks
    RankLength,      // a rank of more or fewer than eight squares
    PieceLetter,     // a character that is neither a piece nor a count of empty squares
    SideToMove,      // neither "w" nor "b"
    CastlingField,   // a character that names no castling right, or a right named twice
    EnPassantField,  // neither "-" nor a square
    MoveCounters,    // the half-move clock or the move number is not a number, or the move
                     // number is 0
    KingCount,       // not exactly one king a side
    TooManyPieces,   // more than 16 pieces of one side
    PawnOnEndRank,   // a pawn on the first or the last rank
    OpponentInCheck, // the side not to move stands in check
    EnPassantSquare, // an en passant square that no pawn can just have passed
};

struct FenPosition {
    Position position;
    int halfMoveClock = 0;
    int fullMoveNumber = 1;
    // Where the castling field names a right that no king and rook on their squares can have,
    // which is dropped: the field as written and the rights kept ("KQq" and "Kq"); else empty.
    std::string castlingWritten, castlingKept;
};

// Reads fen into out; anything but FenFault::None leaves out unusable. For Chess960 the
// castling field names the rooks by their files ("HAha", Shredder-FEN) or, as "KQkq", each
// side's outermost rook on that side of its king (X-FEN), and the king may stand anywhere
// between its rooks; otherwise a right needs the king on e1 or e8 and the rook in its corner.
// A right without its king and rook is dropped, not a fault.
FenFault ReadFen(std::string_view fen, bool chess960, FenPosition& out);
