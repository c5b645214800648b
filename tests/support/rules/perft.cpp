/*
 * Walks the move tree depth first on a single position, doing and undoing each move in place. From
 * the usual starting position, depth 2 gives 20 times 20, or 400. The depth must be at least 1,
 * because the recursion stops only there.
 */
#include "perft.h"

#include "position_image.h"
#include "zubmain.h"

#include <span>
#include <stdexcept>

namespace {

uint64_t PerftSide(Position& position, int side, int depth, bool verify) {
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(side, list);
    uint64_t nodes = 0;
    for (const MoveRecord& move : std::span(list, static_cast<size_t>(count))) {
        const PositionImage before = verify ? PositionImage::Of(position) : PositionImage{};
        const MoveUndo undo = position.DoMove(side, move);
        // The list may hold moves that leave the mover's own king capturable; these count nothing
        // but are still undone below.
        if (!position.KingCapturable(side)) {
            const bool promotion = move.flags & MovePromotion;
            // The last ply is counted without recursion, a promotion as four moves.
            if (depth == 1) {
                nodes += promotion ? 4 : 1;
            } else if (promotion) {
                for (int16_t piece : {2, 3, 4, 5}) {
                    position.SetPieceOn(move.to, piece);
                    nodes += PerftSide(position, flipside[side], depth - 1, verify);
                }
                position.SetPieceOn(move.to, 5);
            } else {
                nodes += PerftSide(position, flipside[side], depth - 1, verify);
            }
        }
        position.UndoMove(side, move, undo);
        if (verify && !(PositionImage::Of(position) == before))
            throw std::logic_error("take-back did not restore the position");
        // Depth falls towards the leaves, so this costlier check skips the two lowest levels,
        // where most nodes lie.
        if (verify && depth > 2 && !PositionFault(position).empty())
            throw std::logic_error("take-back left " + PositionFault(position));
    }
    return nodes;
}

} // namespace

uint64_t Perft(Position& position, int depth, bool verify) {
    return PerftSide(position, position.tomove, depth, verify);
}
