// The position as the check of a game's main line keeps it: the pieces on the squares and the
// square sets, without the piece lists and move counters that the viewer's Position keeps for its
// move generation. It makes a move exactly as Position::MakeStringMove would; what it does not
// make itself (spelled-out moves) a Position made from it makes.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "move_text.h"
#include "square_set_moves.h"
#include "squaresets.h"
#include "zubmain.h"

class CheckBoard {
  public:
    // From a position as a game starts, which outlives the board.
    explicit CheckBoard(const Position& start);

    // As Position::MakeUsualMove and Position::MakeStringMove.
    int MakeUsualMove(const TextMove& written) {
        using namespace square_set_moves;
        const int side = tomove;
        const int target = written.target;
        const SquareSet origins = ShortMoveOrigins(*this, written);
        if (!origins) return 0;
        const int16_t piece = written.piece;
        const bool promotes = piece == Pawn && (rankof[target] == 0 || rankof[target] == 7);
        if (promotes != written.promotionWritten) return 0;
        if (piece == Pawn && !promotes && target == passsquare) return MakeEnPassant(written, origins);
        // Mostly one piece can go there; of several, exactly one may.
        int chosen = std::countr_zero(origins);
        if (origins & (origins - 1)) {
            int legal = 0;
            ForEachSquare(origins, [&](int from) {
                if (!MoveLeavesKingAttacked(*this, side, piece, from, target)) {
                    ++legal;
                    chosen = from;
                }
            });
            if (legal != 1) return 0;
        } else if (MoveLeavesKingAttacked(*this, side, piece, chosen, target)) {
            return 0;
        }
        Move(side, chosen, target, piece, promotes ? written.promotion : piece);
        tomove = static_cast<int16_t>(3 - side);
        return 1;
    }
    int MakeStringMove(std::string_view text);
    // As MakeStringMove makes "O-O" (king side) or "O-O-O", and with a promotion piece written.
    int MakeCastling(bool kingSide, int16_t promotion);

    // What the rules read, as square_set_moves names it.
    int8_t board[64];
    int8_t color[64];
    SquareSet piecesOn[3][7];
    int16_t tomove;
    int16_t passsquare;
    int KingSquare(int side) const {
        return std::countr_zero(piecesOn[side][square_set_moves::King]);
    }

  private:
    // A move that is no castling nor en passant: a piece captured on to goes, and the castlings
    // that the king or a rook's square took part in are gone.
    void Move(int side, int from, int to, int16_t piece, int16_t landing) {
        if (const int captured = color[to]) {
            piecesOn[captured][board[to]] &= ~Bit(to);
            piecesOn[captured][0] &= ~Bit(to);
        }
        SquareSet* const own = piecesOn[side];
        own[piece] &= ~Bit(from);
        own[landing] |= Bit(to);
        own[0] ^= Bit(from) | Bit(to);
        color[to] = static_cast<int8_t>(side);
        board[to] = static_cast<int8_t>(landing);
        board[from] = color[from] = 0;
        passsquare = -1;
        if (piece == square_set_moves::Pawn && (to - from == 16 || from - to == 16))
            passsquare = static_cast<int16_t>((from + to) / 2);
        // Most of a game is played with both castlings gone.
        if (castlings) {
            castlings &= ~(castlingsOf[from] | castlingsOf[to]);
            if (piece == square_set_moves::King) castlings &= ~CastlingsOfSide(side);
        }
    }
    static unsigned CastlingBit(int side, CastleSide which) { return 1u << (2 * side + which); }
    static unsigned CastlingsOfSide(int side) { return 3u << (2 * side); }
    // As Position::MakeShortMove makes an en-passant capture from one of origins.
    // Twin of Position's en passant, kept as a game's passes make one every few games;
    // move_matching_test holds them equal.
    int MakeEnPassant(TextMove written, SquareSet origins);
    // Makes the move with a Position made from the board, and takes its result back.
    int MadeByPosition(const TextMove& written);
    int MadeByPosition(std::string_view text);
    Position ToPosition() const;
    void Take(const Position& position);

    const Position& start;
    // The castlings still allowed, by CastlingBit, and those that a move from or to each square
    // takes away: the squares where the castling rooks start.
    unsigned castlings = 0;
    uint8_t castlingsOf[64] = {};
};
