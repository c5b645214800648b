/*
 * Counts the legal move sequences of a given length by making and taking back every candidate on
 * the global position. With verify set, the board, colours, castling counters and passed square
 * are compared around each move, and a difference throws.
 */
#include "perft.h"

#include "zubmain.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// All members are int16_t, so there is no padding and memcmp can compare whole snapshots.
struct Snapshot {
    int16_t board[64], color[64], kingmoves[3], rookmoves[3][2], passsquare;

    static Snapshot Take() {
        Snapshot s;
        std::memcpy(s.board, ::board, sizeof s.board);
        std::memcpy(s.color, ::color, sizeof s.color);
        std::memcpy(s.kingmoves, ::kingmoves, sizeof s.kingmoves);
        std::memcpy(s.rookmoves, ::rookmoves, sizeof s.rookmoves);
        s.passsquare = ::passsquare;
        return s;
    }
    bool operator==(const Snapshot& other) const {
        return std::memcmp(this, &other, sizeof *this) == 0;
    }
};

// Depth must be at least 1, since only 1 ends the recursion.
uint64_t PerftSide(int side, int depth, bool verify) {
    const int count = GenMoveList(side);
    // Deeper calls overwrite the shared movetable, hence the copy.
    const std::vector<MoveRecord> moves(movetable, movetable + count);
    uint64_t nodes = 0;
    for (const MoveRecord& move : moves) {
        const Snapshot before = verify ? Snapshot::Take() : Snapshot{};
        const MoveUndo undo = DoMove(side, move);
        if (!KingCapturable(side)) {
            const bool promotion = move.flags & MovePromotion;
            if (depth == 1) {
                nodes += promotion ? 4 : 1;
            } else if (promotion) {
                for (int16_t piece : {2, 3, 4, 5}) {
                    board[move.to] = piece;
                    nodes += PerftSide(flipside[side], depth - 1, verify);
                }
                // DoMove left a queen here, so UndoMove gets the board back in that state.
                board[move.to] = 5;
            } else {
                nodes += PerftSide(flipside[side], depth - 1, verify);
            }
        }
        UndoMove(side, move, undo);
        if (verify && !(Snapshot::Take() == before))
            throw std::logic_error("take-back did not restore the position");
    }
    return nodes;
}

} // namespace

uint64_t Perft(int depth, bool verify) {
    return PerftSide(tomove, depth, verify);
}
