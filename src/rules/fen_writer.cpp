#include "fen_writer.h"

#include "zubmain.h"

namespace {

constexpr char PieceLetters[] = " pnbrqk";
constexpr int16_t King = 6;
constexpr int16_t Rook = 4;

void AppendPlacement(std::string& fen) {
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int sq = 8 * rank + file;
            if (color[sq] == 0) {
                ++empty;
                continue;
            }
            if (empty) fen += char('0' + empty);
            empty = 0;
            const char letter = PieceLetters[board[sq]];
            fen += color[sq] == 1 ? char(letter - 'a' + 'A') : letter;
        }
        if (empty) fen += char('0' + empty);
        if (rank) fen += '/';
    }
}

bool MayCastle(int side, CastleSide which) {
    const int base = side == 1 ? 0 : 56;
    const int rookStart = base + (which == KingSide ? 7 : 0);
    return kingmoves[side] == 0 && rookmoves[side][which] == 0 && board[base + 4] == King &&
           color[base + 4] == side && board[rookStart] == Rook && color[rookStart] == side;
}

void AppendCastling(std::string& fen) {
    const size_t before = fen.size();
    if (MayCastle(1, KingSide)) fen += 'K';
    if (MayCastle(1, QueenSide)) fen += 'Q';
    if (MayCastle(2, KingSide)) fen += 'k';
    if (MayCastle(2, QueenSide)) fen += 'q';
    if (fen.size() == before) fen += '-';
}

} // namespace

std::string WriteFen(int halfMoveClock, int fullMoveNumber) {
    std::string fen;
    fen.reserve(90);
    AppendPlacement(fen);
    fen += tomove == 2 ? " b " : " w ";
    AppendCastling(fen);
    fen += ' ';
    if (passsquare >= 0 && passsquare < 64) {
        fen += char('a' + passsquare % 8);
        fen += char('1' + passsquare / 8);
    } else {
        fen += '-';
    }
    fen += ' ' + std::to_string(halfMoveClock) + ' ' + std::to_string(fullMoveNumber);
    return fen;
}
