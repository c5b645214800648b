#include "error_half_move.h"

#include "pape.h"

int ErrorHalfMove(std::string_view movetext, const GameStart& start, const GameError& error) {
    const MoveCount whole = CountMoves(movetext, start);
    if (!error.at) return whole.halfMoves;
    // A fault of the structure stops the count: the token out of place comes after the
    // half-moves counted, and moves after the result stand at it, which the count includes.
    if (whole.code == CountBadMoveNumber) return whole.halfMoves + 1;
    if (whole.code == CountMovesAfterGameOver) return whole.halfMoves;
    // A sound structure: the fault is a move on the board.
    return CountMoves(movetext.substr(0, *error.at), start).halfMoves + 1;
}
