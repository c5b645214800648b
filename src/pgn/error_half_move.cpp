#include "error_half_move.h"

#include "pape.h"

int ErrorHalfMove(std::string_view movetext, const GameStart& start, const GameError& error) {
    const MoveCount whole = CountMoves(movetext, start);
    if (!error.at) return whole.halfMoves;
    const MoveCount before = CountMoves(movetext.substr(0, *error.at), start);
    // A sound structure: the fault is a move on the board.
    if (whole.code == CountNoError) return before.halfMoves + 1;
    // The count before moves after the result has counted the result too.
    return before.code == CountNoError ? before.halfMoves - 1 : before.halfMoves;
}
