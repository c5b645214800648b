#include "position_image.h"

#include <algorithm>

PositionImage PositionImage::Now() {
    PositionImage image;
    std::copy(std::begin(::board), std::end(::board), image.board.begin());
    std::copy(std::begin(::color), std::end(::color), image.color.begin());
    image.tomove = ::tomove;
    image.opponent = ::opponent;
    image.passsquare = ::passsquare;
    std::copy(std::begin(::kingmoves), std::end(::kingmoves), image.kingmoves.begin());
    for (int side = 0; side < 3; ++side)
        std::copy(std::begin(::rookmoves[side]), std::end(::rookmoves[side]),
                  image.rookmoves[side].begin());
    return image;
}

std::string PositionFault() {
    if (tomove < 1 || tomove > 2 || opponent != flipside[tomove]) return "side to move";
    int listed[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side) {
        if (piececount[side] < 0 || piececount[side] > 15) return "piece count";
        if (board[pieces[side][0]] != 6 || color[pieces[side][0]] != side) return "king not first";
        for (int i = 0; i <= piececount[side]; ++i) {
            const int sq = pieces[side][i];
            if (sq < 0 || sq > 63 || color[sq] != side || pieceslot[sq] != i) return "piece list";
            ++listed[side];
        }
    }
    int kings[3] = {0, 0, 0}, occupied[3] = {0, 0, 0};
    for (int sq = 0; sq < 64; ++sq) {
        if ((board[sq] == 0) != (color[sq] == 0)) return "board and color disagree";
        if (board[sq] < 0 || board[sq] > 6 || color[sq] < 0 || color[sq] > 2) return "bad code";
        ++occupied[color[sq]];
        if (board[sq] == 6) ++kings[color[sq]];
        if (board[sq] == 1 && (sq < 8 || sq >= 56)) return "pawn on the last rank";
    }
    if (kings[1] != 1 || kings[2] != 1) return "king count";
    uint64_t expected[3][7] = {};
    for (int sq = 0; sq < 64; ++sq) {
        expected[color[sq]][board[sq]] |= uint64_t{1} << sq;
        expected[color[sq]][0] |= uint64_t{1} << sq;
    }
    for (int side = 1; side <= 2; ++side)
        for (int piece = 0; piece <= 6; ++piece)
            if (piecesOn[side][piece] != expected[side][piece]) return "square sets out of step";
    return {};
}
