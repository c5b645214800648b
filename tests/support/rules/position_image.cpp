/*
 * Copies, checks and compares positions for the rules tests. PositionFault holds the piece lists
 * and square sets of a position against its board and color arrays and names the first
 * disagreement it meets. SameSquares compares two kinds of board directly, without asking whether
 * either is sound.
 */
#include "position_image.h"

#include <algorithm>
#include <cstring>

PositionImage PositionImage::Of(const Position& position) {
    // Piece lists and square sets are left out, so comparing two images does not notice a change
    // in them.
    PositionImage image;
    std::copy(std::begin(position.board), std::end(position.board), image.board.begin());
    std::copy(std::begin(position.color), std::end(position.color), image.color.begin());
    image.tomove = position.tomove;
    image.opponent = position.opponent;
    image.passsquare = position.passsquare;
    std::copy(std::begin(position.kingmoves), std::end(position.kingmoves),
              image.kingmoves.begin());
    for (int side = 0; side < 3; ++side)
        std::copy(std::begin(position.rookmoves[side]), std::end(position.rookmoves[side]),
                  image.rookmoves[side].begin());
    return image;
}

std::string PositionFault(const Position& position) {
    // The range test comes first because tomove is then an index into flipside.
    if (position.tomove < 1 || position.tomove > 2 ||
        position.opponent != flipside[position.tomove])
        return "side to move";
    int listed[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side) {
        // piececount is the index of the last piece, not the number of pieces: 15 means 16 pieces,
        // and 0 a lone king.
        if (position.piececount[side] < 0 || position.piececount[side] > 15) return "piece count";
        if (position.board[position.pieces[side][0]] != 6 ||
            position.color[position.pieces[side][0]] != side)
            return "king not first";
        for (int i = 0; i <= position.piececount[side]; ++i) {
            const int sq = position.pieces[side][i];
            if (sq < 0 || sq > 63 || position.color[sq] != side || position.pieceslot[sq] != i)
                return "piece list";
            ++listed[side];
        }
    }
    int kings[3] = {0, 0, 0}, occupied[3] = {0, 0, 0};
    for (int sq = 0; sq < 64; ++sq) {
        if ((position.board[sq] == 0) != (position.color[sq] == 0))
            return "position.board and position.color disagree";
        // These bounds also keep the later indices into kings and expected within their arrays.
        if (position.board[sq] < 0 || position.board[sq] > 6 || position.color[sq] < 0 ||
            position.color[sq] > 2)
            return "bad code";
        ++occupied[position.color[sq]];
        if (position.board[sq] == 6) ++kings[position.color[sq]];
        if (position.board[sq] == 1 && (sq < 8 || sq >= 56)) return "pawn on the last rank";
    }
    if (kings[1] != 1 || kings[2] != 1) return "king count";
    uint64_t expected[3][7] = {};
    for (int sq = 0; sq < 64; ++sq) {
        expected[position.color[sq]][position.board[sq]] |= uint64_t{1} << sq;
        // Entry 0 gathers all the pieces of a side: a pawn of side 1 on square 12 sets bit 12 in
        // both expected[1][1] and expected[1][0].
        expected[position.color[sq]][0] |= uint64_t{1} << sq;
    }
    // Side 0 is not compared; it only collects the empty squares.
    for (int side = 1; side <= 2; ++side)
        for (int piece = 0; piece <= 6; ++piece)
            if (position.piecesOn[side][piece] != expected[side][piece])
                return "square sets out of step";
    return {};
}

bool SameSquares(const CheckBoard& checked, const Position& position) {
    for (int sq = 0; sq < 64; ++sq)
        if (checked.board[sq] != position.board[sq] || checked.color[sq] != position.color[sq])
            return false;
    // The sets are compared as raw bytes, so both piecesOn arrays must have the same layout.
    return checked.tomove == position.tomove && checked.passsquare == position.passsquare &&
           std::memcmp(checked.piecesOn, position.piecesOn, sizeof checked.piecesOn) == 0;
}
