#include "gamecheck.h"

GameError CheckGame(ParseAndPlayEngine& engine) {
    GameError error;
    int code = CountNoError;
    engine.Reset();
    const int count = engine.CountMoves(&code);
    if (code != CountNoError) {
        error.message =
            std::string(ExplainError(code)) + " at move " + std::to_string((count + 1) / 2);
        if (engine.GetCurrentToken()) error.at = engine.GetCurrentTokenOffset();
    } else {
        // The count includes the result token.
        engine.Reset();
        const int failed = engine.SetPositionToMove(count - 1);
        if (failed != 0) {
            error.message = std::string(failed % 2 == 1 ? "White's move " : "Black's move ") +
                            std::to_string((failed + 1) / 2) + " illegal";
            if (engine.GetCurrentToken()) error.at = engine.GetCurrentTokenOffset();
        }
    }
    engine.Reset();
    return error;
}

std::string FindGameError(ParseAndPlayEngine& engine) {
    return CheckGame(engine).message;
}
