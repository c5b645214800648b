#include "gamecheck.h"

#include <map>

#include "loose_reading.h"
#include "main_line_check.h"
#include "variation_check.h"
#include "variation_tree.h"

namespace {

// "White's move 2 illegal" for half-move 3 of a game from the standard start.
std::string IllegalMove(const GameStart& start, int halfMove) {
    return std::string(start.IsWhiteMove(halfMove) ? "White's move " : "Black's move ") +
           std::to_string(start.MoveNumberOf(halfMove)) + " illegal";
}

std::string CountError(const GameStart& start, int code, int count) {
    return std::string(ExplainError(code)) + " at move " +
           std::to_string(start.MoveNumberOf(count));
}

// The check as the replay engine makes it, which reads what is written otherwise than standard
// too: for a game that the check of the standard reading finds faulty, and for a strict check.
// The texts read so go to nonStandard, in the order of the movetext.
GameError CheckWithEngine(std::string_view movetext, const GameStart& start,
                          std::vector<NonStandardText>& nonStandard) {
    ParseAndPlayEngine engine;
    engine.KeepComments(false);
    engine.RecordNonStandard(&nonStandard);
    engine.Reset(movetext, start);
    GameError error;
    int code = CountNoError;
    const int count = engine.CountMoves(&code);
    if (code != CountNoError) {
        error.message = CountError(start, code, count);
        if (engine.GetCurrentToken()) error.at = engine.GetCurrentTokenOffset();
        return error;
    }
    // The count tells of the result, which the moves come before.
    for (NonStandardText& result : nonStandard) result.halfMove = count - 1;
    std::vector<NonStandardText> result;
    result.swap(nonStandard);
    engine.Reset();
    if (const int failed = engine.SetPositionToMove(count - 1); failed != 0) {
        error.message = IllegalMove(start, failed);
        if (engine.GetCurrentToken()) error.at = engine.GetCurrentTokenOffset();
    }
    nonStandard.insert(nonStandard.end(), result.begin(), result.end());
    return error;
}

GameError FirstNonStandard(std::string_view movetext, const GameStart& start) {
    std::vector<NonStandardText> read;
    GameError error = CheckWithEngine(movetext, start, read);
    if (!error.message.empty()) return error;
    if (!start.setUp.castlingWritten.empty()) {
        error.message = DescribeNonStandard({NonStandardText::Kind::CastlingRights, 0, 0,
                                             start.setUp.castlingWritten, start.setUp.castlingKept},
                                            0);
    } else if (!read.empty()) {
        const NonStandardText& first = read.front();
        error.message = DescribeNonStandard(first, start.MoveNumberOf(first.halfMove));
        error.at = first.at;
    }
    return error;
}

} // namespace

GameError CheckGame(std::string_view movetext, const GameStart& start, bool strict) {
    GameError error;
    if (start.kind == GameKind::BadSetUp) {
        error.message = "Bad set-up position at move 0";
        return error;
    }
    if (start.kind == GameKind::OtherVariant) return error;
    if (strict) return FirstNonStandard(movetext, start);
    const MainLineVerdict verdict = CheckMainLine(movetext, start);
    // What the standard reading refuses may be written otherwise and read all the same.
    if (verdict.code != CountNoError || verdict.failed != 0) {
        std::vector<NonStandardText> read;
        return CheckWithEngine(movetext, start, read);
    }
    return error;
}

GameError CheckGame(const ParseAndPlayEngine& engine, bool strict) {
    return CheckGame(engine.GetSourceText(), engine.GetStart(), strict);
}

std::string FindGameError(const ParseAndPlayEngine& engine) {
    return CheckGame(engine).message;
}

std::vector<GameError> CheckVariations(ParseAndPlayEngine& engine, bool strict) {
    std::vector<GameError> errors;
    if (!engine.GetStart().Playable()) return errors;
    // Most games hold no variation, and no variation is written without a parenthesis.
    if (engine.GetSourceText().find('(') == std::string_view::npos) {
        engine.Reset();
        return errors;
    }
    const VariationTree tree = BuildVariationTree(engine);
    if (tree.tooDeepAt != VariationTree::NoneTooDeep) {
        errors.push_back({"variations nested deeper than " + std::to_string(DeepestNesting),
                          tree.tooDeepAt});
    }
    // The tree leaves the engine at the start of the game.
    const std::string_view movetext = engine.GetSourceText();
    // By line: a fault, or else the first text written otherwise.
    std::map<int, GameError> named;
    auto name = [&](int line, size_t move, const std::string& what) {
        const MoveLine& variation = tree.lines[static_cast<size_t>(line)];
        named[line] = {"variation at move " +
                           std::to_string(engine.MoveNumberOf(variation.firstHalfMove)) + ": " +
                           what,
                       variation.moves[move].offset};
    };
    NonStandardMove nonStandard;
    if (strict)
        nonStandard = [&](int line, size_t move, const std::string& standard) {
            const MoveLine& variation = tree.lines[static_cast<size_t>(line)];
            NonStandardText text;
            text.kind = standard == "--" ? NonStandardText::Kind::NullMove
                                         : NonStandardText::Kind::MoveText;
            text.written = variation.moves[move].Name(movetext);
            text.standard = standard;
            name(line, move,
                 DescribeNonStandard(text, engine.MoveNumberOf(variation.HalfMoveOf(move))));
        };
    ReplayVariations(
        tree, movetext, engine.GetPosition(),
        [&](int line, size_t move) {
            const MoveLine& variation = tree.lines[static_cast<size_t>(line)];
            name(line, move, IllegalMove(engine.GetStart(), variation.HalfMoveOf(move)));
        },
        nonStandard);
    for (auto& [line, error] : named) errors.push_back(std::move(error));
    return errors;
}
