/*
 * Fills a position from the first four fields of a FEN string; the move counters at its end are
 * not read. Squares run from a1 as 0 to h8 as 63, so "e4" is 3 * 8 + 4 = 28.
 */
#include "position_setup.h"

#include "dsp.h"
#include "zubmain.h"

#include <sstream>
#include <stdexcept>

int Square(const char* name) {
    return (name[1] - '1') * 8 + (name[0] - 'a');
}

void SetPosition(const std::string& fen, Position& position) {
    position.SetStart();
    std::istringstream in(fen);
    // Castling and en passant keep "-" when the text ends before them.
    std::string placement, side, castling = "-", enPassant = "-";
    in >> placement >> side >> castling >> enPassant;
    for (int sq = 0; sq < 64; ++sq) position.board[sq] = position.color[sq] = 0;
    // FEN lists the eighth rank first: in "4k3" the digit skips four files and the king lands on 7
    // * 8 + 4 = 60.
    int rank = 7, file = 0;
    for (char ch : placement) {
        if (ch == '/') {
            --rank;
            file = 0;
        } else if (ch >= '1' && ch <= '8') {
            file += ch - '0';
        } else {
            const int sq = rank * 8 + file++;
            position.board[sq] = CharToPiece(ch);
            position.color[sq] = (ch >= 'A' && ch <= 'Z') ? 1 : 2;
            if (position.board[sq] == 0) throw std::invalid_argument("bad piece in " + fen);
        }
    }
    position.tomove = side == "b" ? 2 : 1;
    position.opponent = flipside[position.tomove];
    auto has = [&](char right) { return castling.find(right) != std::string::npos; };
    // A right is expressed as a count of moves made, 0 where it remains. "K" alone leaves
    // kingmoves[1] and the king-side rook at 0 and sets the other counters to 1.
    position.kingmoves[1] = (has('K') || has('Q')) ? 0 : 1;
    position.kingmoves[2] = (has('k') || has('q')) ? 0 : 1;
    position.rookmoves[1][KingSide] = has('K') ? 0 : 1;
    position.rookmoves[1][QueenSide] = has('Q') ? 0 : 1;
    position.rookmoves[2][KingSide] = has('k') ? 0 : 1;
    position.rookmoves[2][QueenSide] = has('q') ? 0 : 1;
    position.passsquare = enPassant == "-" ? -1 : static_cast<int16_t>(Square(enPassant.c_str()));
    position.RebuildPieceLists();
}
