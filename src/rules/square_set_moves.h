// How a move in its usual form, and castling, are judged from square sets alone, for either kind
// of position: the viewer's Position, which keeps piece lists too, and the check's CheckBoard.
// A board here has board[] and color[] by square, piecesOn[side][piece] (piecesOn[side][0] all of
// the side's pieces), passsquare, tomove and KingSquare(side).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "move_text.h"
#include "squaresets.h"
#include "zubmain.h"

namespace square_set_moves {

enum : int16_t { Pawn = 1, Knight = 2, Bishop = 3, Rook = 4, Queen = 5, King = 6 };

inline SquareSet Occupied(const SquareSet (&piecesOn)[3][7]) {
    return piecesOn[1][0] | piecesOn[2][0];
}

// Whether a piece of side enemy attacks square sq.
inline bool SquareAttacked(const SquareSet (&piecesOn)[3][7], int sq, int enemy) {
    const SquareSet* const own = piecesOn[enemy];
    if ((SquareSets.knight[sq] & own[Knight]) || (SquareSets.king[sq] & own[King]) ||
        (SquareSets.pawnAttackers[enemy][sq] & own[Pawn]))
        return true;
    const SquareSet occupied = Occupied(piecesOn);
    const SquareSet sliders = ((own[Rook] | own[Queen]) & SquareSets.orthogonal[sq]) |
                              ((own[Bishop] | own[Queen]) & SquareSets.diagonal[sq]);
    for (SquareSet set = sliders; set; set &= set - 1)
        if (!(SquareSets.between[sq][std::countr_zero(set)] & occupied)) return true;
    return false;
}

// The origins of the candidates that the spellings of algbrGnu would match to a short form.
template <class Board>
[[gnu::always_inline]] inline SquareSet ShortMoveOrigins(const Board& position,
                                                         const TextMove& written) {
    const int side = position.tomove;
    const int target = written.target;
    if (position.color[target] == side) return 0;
    const SquareSet* const own = position.piecesOn[side];
    const int16_t piece = written.piece;
    if (piece == Pawn) {
        if (written.capture) {
            if (position.color[target] != 3 - side && target != position.passsquare) return 0;
            return SquareSets.pawnAttackers[side][target] & own[Pawn] & written.origins;
        }
        if (position.color[target] != 0) return 0;
        const int forward = side == 1 ? 8 : -8;
        const int behind = target - forward;
        if (behind < 0 || behind >= 64) return 0;
        if (own[Pawn] & Bit(behind)) return Bit(behind);
        if (position.color[behind] == 0 && rankof[target] == (side == 1 ? 3 : 4))
            return own[Pawn] & Bit(behind - forward);
        return 0;
    }
    // A piece's capture is written with 'x', its other moves without; '-' after a full origin.
    if (written.capture != (position.color[target] != 0)) return 0;
    const SquareSet mine = own[piece] & written.origins & SquareSets.reach[piece][target];
    // Nothing stands between a knight or a king and where it goes: the pieces are not told
    // apart, as the text, which no branch predicts, would tell which.
    const SquareSet occupied = Occupied(position.piecesOn);
    SquareSet seen = 0;
    ForEachSquare(mine, [&](int from) {
        if (!(SquareSets.between[target][from] & occupied)) seen |= Bit(from);
    });
    return seen;
}

// Whether a move that is neither a castling nor an en-passant capture leaves the mover's king
// attacked, read from the square sets: the piece leaves from and stands on to, and a piece
// captured there attacks no more.
template <class Board>
[[gnu::always_inline]] inline bool MoveLeavesKingAttacked(const Board& position, int side,
                                                          int16_t piece, int from, int to) {
    const int enemy = 3 - side;
    const int king = piece == King ? to : position.KingSquare(side);
    const SquareSet* const theirs = position.piecesOn[enemy];
    const SquareSet remaining = ~Bit(to);
    if (((SquareSets.knight[king] & theirs[Knight]) | (SquareSets.king[king] & theirs[King]) |
         (SquareSets.pawnAttackers[enemy][king] & theirs[Pawn])) &
        remaining)
        return true;
    const SquareSet sliders = (((theirs[Rook] | theirs[Queen]) & SquareSets.orthogonal[king]) |
                               ((theirs[Bishop] | theirs[Queen]) & SquareSets.diagonal[king])) &
                              remaining;
    if (!sliders) return false;
    const SquareSet occupied = (Occupied(position.piecesOn) & ~Bit(from)) | Bit(to);
    for (SquareSet set = sliders; set; set &= set - 1)
        if (!(SquareSets.between[king][std::countr_zero(set)] & occupied)) return true;
    return false;
}

// The squares from one square to another of the same rank, both included.
inline SquareSet RankSpan(int from, int to) {
    const int low = std::min(from, to), high = std::max(from, to);
    return (~SquareSet{0} >> (63 - high)) & (~SquareSet{0} << low);
}

// For a side that may still castle there: whether nothing stands in the way of its king and rook
// and no square the king passes is attacked.
template <class Board>
bool CastlingPathClear(const Board& position, int side, int kingStart, int rookStart,
                       bool kingSide) {
    const int base = side == 1 ? 0 : 56;
    const int kingLanding = base + (kingSide ? 6 : 2);
    const int rookLanding = base + (kingSide ? 5 : 3);
    // The king and the rook may pass each other, but nothing else may stand in their way.
    const SquareSet path = RankSpan(kingStart, kingLanding) | RankSpan(rookStart, rookLanding);
    if (path & Occupied(position.piecesOn) & ~(Bit(kingStart) | Bit(rookStart))) return false;
    const int enemy = 3 - side;
    for (int sq = std::min(kingStart, kingLanding); sq <= std::max(kingStart, kingLanding); ++sq)
        if (SquareAttacked(position.piecesOn, sq, enemy)) return false;
    return true;
}

} // namespace square_set_moves
