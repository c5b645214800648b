#include "gamecheck.h"

#include "variation_check.h"
#include "variation_tree.h"

namespace {

// "White's move 2 illegal" for half-move 3 of a game from the standard start.
std::string IllegalMove(const ParseAndPlayEngine& engine, int halfMove) {
    return std::string(engine.IsWhiteMove(halfMove) ? "White's move " : "Black's move ") +
           std::to_string(engine.MoveNumberOf(halfMove)) + " illegal";
}

} // namespace

GameError CheckGame(ParseAndPlayEngine& engine) {
    GameError error;
    const GameKind kind = engine.GetStart().kind;
    if (kind == GameKind::BadSetUp) {
        error.message = "Bad set-up position at move 0";
        return error;
    }
    if (kind == GameKind::OtherVariant) return error;
    int code = CountNoError;
    engine.Reset();
    const int count = engine.CountMoves(&code);
    if (code != CountNoError) {
        error.message = std::string(ExplainError(code)) + " at move " +
                        std::to_string(engine.MoveNumberOf(count));
        if (engine.GetCurrentToken()) error.at = engine.GetCurrentTokenOffset();
    } else {
        // The count includes the result token.
        engine.Reset();
        const int failed = engine.SetPositionToMove(count - 1);
        if (failed != 0) {
            error.message = IllegalMove(engine, failed);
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
    std::vector<GameError> errors;
    if (!engine.GetStart().Playable()) return errors;
    // Most games hold no variation, and no variation is written without a parenthesis.
    if (engine.GetSourceText().find('(') == std::string_view::npos) {
        engine.Reset();
        return errors;
    }
    const VariationTree tree = BuildVariationTree(engine);
    // The tree leaves the engine at the start of the game.
    ReplayVariations(
        tree, engine.GetSourceText(), engine.GetPosition(), [&](int line, size_t move) {
            const MoveLine& variation = tree.lines[static_cast<size_t>(line)];
            errors.push_back({"variation at move " +
                                  std::to_string(engine.MoveNumberOf(variation.firstHalfMove)) +
                                  ": " + IllegalMove(engine, variation.HalfMoveOf(move)),
                              variation.moves[move].offset});
        });
    return errors;
}
