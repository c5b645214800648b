/*
 * Turns the verdicts of the main-line check and the variation replay into messages with half-moves
 * translated to move numbers. The main line is judged from the movetext and the start alone, while
 * the variations need an engine, from which a tree of lines is built and then replayed.
 */
#include "gamecheck.h"

#include "main_line_check.h"
#include "variation_check.h"
#include "variation_tree.h"

namespace {

// "White's move 2 illegal" for half-move 3 of a game from the standard start.
std::string IllegalMove(const GameStart& start, int halfMove) {
    return std::string(start.IsWhiteMove(halfMove) ? "White's move " : "Black's move ") +
           std::to_string(start.MoveNumberOf(halfMove)) + " illegal";
}

} // namespace

GameError CheckGame(std::string_view movetext, const GameStart& start) {
    GameError error;
    // Settled before the movetext is read, as there is no position to play the moves from.
    if (start.kind == GameKind::BadSetUp) {
        error.message = "Bad set-up position at move 0";
        return error;
    }
    if (start.kind == GameKind::OtherVariant) return error;
    // The verdict carries both kinds of fault; a structural one is reported first, even when an
    // illegal move was found too.
    const MainLineVerdict verdict = CheckMainLine(movetext, start);
    if (verdict.code != CountNoError) {
        error.message = std::string(ExplainError(verdict.code)) + " at move " +
                        std::to_string(start.MoveNumberOf(verdict.count));
        error.at = verdict.countEnd;
    } else if (verdict.failed != 0) {
        error.message = IllegalMove(start, verdict.failed);
        error.at = verdict.failedAt;
    }
    return error;
}

GameError CheckGame(const ParseAndPlayEngine& engine) {
    return CheckGame(engine.GetSourceText(), engine.GetStart());
}

std::string FindGameError(const ParseAndPlayEngine& engine) {
    return CheckGame(engine).message;
}

std::vector<GameError> CheckVariations(ParseAndPlayEngine& engine) {
    std::vector<GameError> errors;
    if (!engine.GetStart().Playable()) return errors;
    // Most games hold no variation, and no variation is written without a parenthesis.
    if (engine.GetSourceText().find('(') == std::string_view::npos) {
        // Leaves the engine at the start of the game, as building the tree does on the longer
        // path.
        engine.Reset();
        return errors;
    }
    const VariationTree tree = BuildVariationTree(engine);
    // The tree leaves the engine at the start of the game.
    ReplayVariations(
        tree, engine.GetSourceText(), engine.GetPosition(), [&](int line, size_t move) {
            const MoveLine& variation = tree.lines[static_cast<size_t>(line)];
            // Two numbers go into the message: where the variation begins and which move fails.
            // From the standard start, a variation that begins at half-move 35 and fails at 37
            // gives "variation at move 18: White's move 19 illegal".
            errors.push_back({"variation at move " +
                                  std::to_string(engine.MoveNumberOf(variation.firstHalfMove)) +
                                  ": " + IllegalMove(engine.GetStart(), variation.HalfMoveOf(move)),
                              variation.moves[move].offset});
        });
    return errors;
}
