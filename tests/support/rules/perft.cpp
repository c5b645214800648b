#include "perft.h"

#include "position_image.h"
#include "zubmain.h"

#include <stdexcept>
#include <vector>

namespace {

uint64_t PerftSide(int side, int depth, bool verify) {
    const int count = GenMoveList(side);
    const std::vector<MoveRecord> moves(movetable, movetable + count);
    uint64_t nodes = 0;
    for (const MoveRecord& move : moves) {
        const PositionImage before = verify ? PositionImage::Now() : PositionImage{};
        const MoveUndo undo = DoMove(side, move);
        if (!KingCapturable(side)) {
            const bool promotion = move.flags & MovePromotion;
            if (depth == 1) {
                nodes += promotion ? 4 : 1;
            } else if (promotion) {
                for (int16_t piece : {2, 3, 4, 5}) {
                    SetPieceOn(move.to, piece);
                    nodes += PerftSide(flipside[side], depth - 1, verify);
                }
                SetPieceOn(move.to, 5);
            } else {
                nodes += PerftSide(flipside[side], depth - 1, verify);
            }
        }
        UndoMove(side, move, undo);
        if (verify && !(PositionImage::Now() == before))
            throw std::logic_error("take-back did not restore the position");
        if (verify && depth > 2 && !PositionFault().empty())
            throw std::logic_error("take-back left " + PositionFault());
    }
    return nodes;
}

} // namespace

uint64_t Perft(int depth, bool verify) {
    return PerftSide(tomove, depth, verify);
}
