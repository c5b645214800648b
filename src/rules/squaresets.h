// Sets of squares as 64-bit masks, bit n for square n: the squares each kind of piece reaches
// from a square on an empty board, and the squares between two squares of one line.
#pragma once

#include <bit>
#include <cstdint>

using SquareSet = uint64_t;

constexpr SquareSet Bit(int sq) {
    return SquareSet{1} << sq;
}

struct SquareSetTables {
    SquareSet knight[64];
    SquareSet king[64];
    SquareSet pawnAttackers[3][64]; // [side][sq]: where a pawn of side stands that attacks sq
    SquareSet orthogonal[64];       // the rank and the file through a square
    SquareSet diagonal[64];         // the two diagonals through a square
    SquareSet between[64][64];      // strictly between two squares of a line; else empty
    // [piece][sq], by piece code: where a knight, bishop, rook, queen or king reaches from sq
    // on an empty board; nothing for a pawn.
    SquareSet reach[7][64];

    constexpr SquareSetTables()
        : knight(), king(), pawnAttackers(), orthogonal(), diagonal(), between(), reach() {
        constexpr int jumps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                     {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
        constexpr int lines[8][2] = {{1, 0}, {0, 1},  {-1, 0}, {0, -1},
                                     {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        for (int sq = 0; sq < 64; ++sq) {
            const int file = sq % 8, rank = sq / 8;
            for (const auto& jump : jumps)
                if (OnBoard(file + jump[0], rank + jump[1]))
                    knight[sq] |= Bit(file + jump[0] + 8 * (rank + jump[1]));
            for (int k = 0; k < 8; ++k) {
                const int df = lines[k][0], dr = lines[k][1];
                if (OnBoard(file + df, rank + dr)) king[sq] |= Bit(file + df + 8 * (rank + dr));
                SquareSet passed = 0;
                for (int f = file + df, r = rank + dr; OnBoard(f, r); f += df, r += dr) {
                    const int to = f + 8 * r;
                    (k < 4 ? orthogonal : diagonal)[sq] |= Bit(to);
                    between[sq][to] = passed;
                    passed |= Bit(to);
                }
            }
            // A White pawn attacks sq from the diagonals below it, a Black pawn from above.
            for (int df : {-1, 1}) {
                if (OnBoard(file + df, rank - 1))
                    pawnAttackers[1][sq] |= Bit(file + df + 8 * (rank - 1));
                if (OnBoard(file + df, rank + 1))
                    pawnAttackers[2][sq] |= Bit(file + df + 8 * (rank + 1));
            }
            reach[2][sq] = knight[sq];
            reach[3][sq] = diagonal[sq];
            reach[4][sq] = orthogonal[sq];
            reach[5][sq] = orthogonal[sq] | diagonal[sq];
            reach[6][sq] = king[sq];
        }
    }

  private:
    static constexpr bool OnBoard(int file, int rank) {
        return file >= 0 && file < 8 && rank >= 0 && rank < 8;
    }
};

inline constexpr SquareSetTables SquareSets;

// The squares of a set in ascending order, each visited once.
template <typename Visit> void ForEachSquare(SquareSet set, Visit&& visit) {
    for (; set; set &= set - 1) visit(std::countr_zero(set));
}
