/*
 * Turns evaluations into lichess's notation and writes them into a game's text. WithEvaluations
 * first walks the main line and collects edits as offsets into the unchanged movetext, then builds
 * the output in one pass, copying the text between them. The tags before the movetext are copied
 * as they are.
 */
#include "evaluation_comments.h"

#include <algorithm>
#include <cstdlib>

#include "variation_tree.h"

std::string LichessEvaluation(const Evaluation& evaluation) {
    if (evaluation.mate) return std::string(1, '#').append(std::to_string(evaluation.value));
    // The value is in hundredths: 17 gives "0.17", -150 gives "-1.5" and 0 gives "0.0".
    const int hundredths = std::abs(evaluation.value) % 100;
    std::string text;
    // The sign is written apart because -17 / 100 is 0, which would lose it.
    if (evaluation.value < 0) text.push_back('-');
    text.append(std::to_string(std::abs(evaluation.value) / 100));
    text.push_back('.');
    text.push_back(static_cast<char>('0' + hundredths / 10));
    if (hundredths % 10 != 0) text.push_back(static_cast<char>('0' + hundredths % 10));
    return text;
}

namespace {

struct Edit {
    size_t at;     // in the movetext
    size_t length; // replaced
    std::string text;
};

} // namespace

std::string WithEvaluations(std::string_view gameText, size_t movetextOffset, const MoveLine& mainLine,
                            const std::vector<std::optional<Evaluation>>& byHalfMove) {
    const std::string_view movetext = gameText.substr(std::min(movetextOffset, gameText.size()));
    std::vector<Edit> edits;
    for (size_t move = 0; move < mainLine.moves.size(); ++move) {
        const size_t halfMove = move + 1;
        if (halfMove >= byHalfMove.size() || !byHalfMove[halfMove]) continue;
        const std::string value = LichessEvaluation(*byHalfMove[halfMove]);
        const std::string_view behind = TextBehindMove(movetext, mainLine, move);
        // The pointer difference gives an offset only because behind is a view into movetext
        // itself.
        const size_t behindAt = static_cast<size_t>(behind.data() - movetext.data());
        if (const std::string_view old = CommandOutsideVariations(behind, "eval"); !old.empty()) {
            edits.push_back({static_cast<size_t>(old.data() - movetext.data()), old.size(), value});
            continue;
        }
        const size_t first = behind.find_first_not_of(" \t\r\n");
        if (first != std::string_view::npos && behind[first] == '{')
            edits.push_back({behindAt + first + 1, 0, " [%eval " + value + "]"});
        else
            edits.push_back({behindAt, 0, " { [%eval " + value + "] }"});
    }
    std::string out(gameText.substr(0, movetextOffset));
    size_t done = 0;
    // Edits have to be in ascending order without overlap, or edit.at - done would wrap around.
    // Walking the moves in text order gives that.
    for (const Edit& edit : edits) {
        out.append(movetext.substr(done, edit.at - done));
        out += edit.text;
        done = edit.at + edit.length;
    }
    out.append(movetext.substr(done));
    return out;
}
