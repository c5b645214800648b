// The positions of a game's main line, as the move bar reaches them: from the start to the
// last half-move that the count admits, or to the move before the first one that cannot be
// made.
#pragma once

#include <string_view>

#include "gamestart.h"
#include "pape.h"

// Calls visit(halfMove, position) for the start (half-move 0) and each position reached, in
// order, until visit returns false. A game that is not replayed has no positions. Returns the
// last half-move visited, -1 for none. The engine is the caller's, reset to the game.
template <class Visit>
int ReplayMainLine(ParseAndPlayEngine& engine, std::string_view movetext, const GameStart& start,
                   Visit&& visit) {
    if (!start.Playable()) return -1;
    engine.KeepComments(false);
    engine.Reset(movetext, start);
    int code = CountNoError;
    const int counted = engine.CountMoves(&code);
    // The count takes the result for one more.
    const int last =
        code == CountNoError || code == CountMovesAfterGameOver ? counted - 1 : counted;
    engine.Reset();
    if (!visit(0, engine.GetPosition())) return 0;
    for (int halfMove = 1; halfMove <= last; ++halfMove) {
        if (!engine.MakeMove(engine.GetNextMove())) return halfMove - 1;
        if (!visit(halfMove, engine.GetPosition())) return halfMove;
    }
    return last;
}
