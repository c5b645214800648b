/*
 * Builds the six fields from left to right by appending to one string, reading the position
 * without changing or checking it. Castling letters depend on where the other rooks stand, so that
 * the text names the right rook when read back.
 */
#include "fen_writer.h"

#include "zubmain.h"

namespace {

constexpr char PieceLetters[] = " pnbrqk";

void AppendPlacement(const Position& position, std::string& fen) {
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int sq = 8 * rank + file;
            if (position.color[sq] == 0) {
                ++empty;
                continue;
            }
            // A run of empty squares is written when a piece or the rank's end closes it: a lone
            // black king on the e-file gives "4k3".
            if (empty) fen += char('0' + empty);
            empty = 0;
            const char letter = PieceLetters[position.board[sq]];
            fen += position.color[sq] == 1 ? char(letter - 'a' + 'A') : letter;
        }
        if (empty) fen += char('0' + empty);
        if (rank) fen += '/';
    }
}

// "K" or "Q" for the outermost rook on that side of the king, as usual and as X-FEN writes
// Chess960's; the rook's file for another rook (Chess960 only), White's in upper case.
char CastlingLetter(const Position& position, int side, CastleSide which) {
    // Called only for a right that MayCastle grants, so a rook square is expected here.
    const int rook = position.castlingrook[side][which];
    const int step = which == KingSide ? 1 : -1;
    bool outermost = true;
    // Looks from the rook to the board's edge. The test for sq >= 0 is needed besides the rank
    // test, because -1 / 8 is also 0. With the castling rook on f1 and another on h1, the result
    // is 'F', as 'K' would mean h1.
    for (int sq = rook + step; sq >= 0 && sq < 64 && sq / 8 == rook / 8; sq += step)
        if (position.board[sq] == 4 && position.color[sq] == side) outermost = false;
    const char letter = outermost ? (which == KingSide ? 'k' : 'q') : char('a' + rook % 8);
    return side == 1 ? char(letter - 'a' + 'A') : letter;
}

void AppendCastling(const Position& position, std::string& fen) {
    const size_t before = fen.size();
    // This nesting yields the customary order "KQkq".
    for (const int side : {1, 2})
        for (const CastleSide which : {KingSide, QueenSide})
            if (position.MayCastle(side, which)) fen += CastlingLetter(position, side, which);
    if (fen.size() == before) fen += '-';
}

} // namespace

std::string WriteFen(const Position& position, int halfMoveClock, int fullMoveNumber) {
    std::string fen;
    fen.reserve(90);
    AppendPlacement(position, fen);
    fen += position.tomove == 2 ? " b " : " w ";
    AppendCastling(position, fen);
    fen += ' ';
    // Square 20 becomes "e3": 20 % 8 is 4 and 20 / 8 is 2. Values off the board are written as
    // "-".
    if (position.passsquare >= 0 && position.passsquare < 64) {
        fen += char('a' + position.passsquare % 8);
        fen += char('1' + position.passsquare / 8);
    } else {
        fen += '-';
    }
    fen += ' ' + std::to_string(halfMoveClock) + ' ' + std::to_string(fullMoveNumber);
    return fen;
}
