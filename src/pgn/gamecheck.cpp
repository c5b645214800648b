#include "gamecheck.h"

#include "variation_check.h"
#include "variation_tree.h"

namespace {

// "White's move 2 illegal" for half-move 3.
std::string IllegalMove(int halfMove) {
    return std::string(halfMove % 2 == 1 ? "White's move " : "Black's move ") +
           std::to_string((halfMove + 1) / 2) + " illegal";
}

} // namespace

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
            error.message = IllegalMove(failed);
            if (engine.GetCurrentToken()) error.at = engine.GetCurrentTokenOffset();
        }
    }
    engine.Reset();
    return error;
}

std::string FindGameError(ParseAndPlayEngine& engine) {
    return CheckGame(engine).message;
}

std::vector<GameError> CheckVariations(ParseAndPlayEngine& engine) {
    const VariationTree tree = BuildVariationTree(engine);
    std::vector<GameError> errors;
    // The tree leaves the engine at the start of the game.
    ReplayVariations(tree, engine.GetSourceText(), engine.GetPosition(),
                     [&](int line, size_t move) {
                         const MoveLine& variation = tree.lines[static_cast<size_t>(line)];
                         errors.push_back({"variation at move " +
                                               std::to_string((variation.firstHalfMove + 1) / 2) +
                                               ": " + IllegalMove(variation.HalfMoveOf(move)),
                                           variation.moves[move].offset});
                     });
    return errors;
}
