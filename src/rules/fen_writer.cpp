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
            if (empty) fen += char('0' + empty);
            empty = 0;
            const char letter = PieceLetters[position.board[sq]];
            fen += position.color[sq] == 1 ? char(letter - 'a' + 'A') : letter;
        }
        if (empty) fen += char('0' + empty);
        if (rank) fen += '/';
    }
}

void AppendCastling(const Position& position, std::string& fen) {
    const size_t before = fen.size();
    if (position.MayCastle(1, KingSide)) fen += 'K';
    if (position.MayCastle(1, QueenSide)) fen += 'Q';
    if (position.MayCastle(2, KingSide)) fen += 'k';
    if (position.MayCastle(2, QueenSide)) fen += 'q';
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
    if (position.passsquare >= 0 && position.passsquare < 64) {
        fen += char('a' + position.passsquare % 8);
        fen += char('1' + position.passsquare / 8);
    } else {
        fen += '-';
    }
    fen += ' ' + std::to_string(halfMoveClock) + ' ' + std::to_string(fullMoveNumber);
    return fen;
}
