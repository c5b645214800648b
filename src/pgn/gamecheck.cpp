#include "gamecheck.h"

std::string FindGameError(ParseAndPlayEngine& engine) {
    std::string error;
    int code = CountNoError;
    engine.Reset();
    const int count = engine.CountMoves(&code);
    if (code != CountNoError) {
        error = std::string(ExplainError(code)) + " at move " + std::to_string((count + 1) / 2);
    } else {
        // The count includes the result token.
        engine.Reset();
        const int failed = engine.SetPositionToMove(count - 1);
        if (failed != 0) {
            error = std::string(failed % 2 == 1 ? "White's move " : "Black's move ") +
                    std::to_string((failed + 1) / 2) + " illegal";
        }
    }
    engine.Reset();
    return error;
}
