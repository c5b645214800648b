/*
 * Turns the clock and evaluation commands in a game's comments into short words. The constructor
 * reads them once for the whole main line, into a list indexed by half-move, and Describe then
 * answers from that list without going back to the movetext.
 */
#include "move_clocks.h"

#include <cstdio>
#include <cstdlib>

#include "move_figures.h"
#include "variation_tree.h"

constexpr const char* Separator = " \u00B7 ";

MoveClocks::MoveClocks(std::string_view movetext, const MoveLine& mainLine, bool blackMovesFirst)
    : blackMovesFirst_(blackMovesFirst) {
    // One entry more than there are moves, so that the index is the half-move itself; entry 0
    // stays empty.
    notes_.resize(mainLine.moves.size() + 1);
    for (size_t move = 0; move < mainLine.moves.size(); ++move) {
        const std::string_view between = TextBehindMove(movetext, mainLine, move);
        Notes& notes = notes_[move + 1];
        notes.clock = ClockInWords(CommandOutsideVariations(between, "clk"));
        notes.evaluation = EvaluationInWords(CommandOutsideVariations(between, "eval"));
    }
}

std::string MoveClocks::Describe(int halfMove) const {
    if (halfMove < 1 || static_cast<size_t>(halfMove) >= notes_.size()) return {};
    const Notes& now = notes_[static_cast<size_t>(halfMove)];
    if (now.clock.empty() && now.evaluation.empty()) return {};
    // Each side's clock as its last move before now left it.
    std::string clocks[2];
    // Walks back until both sides have a clock, so a move without one falls back on that side's
    // earlier move. With White first and half-move 4, Black's comes from 4 and White's from 3.
    for (int k = halfMove; k >= 1 && (clocks[0].empty() || clocks[1].empty()); --k) {
        std::string& side = clocks[(k % 2 == 1) != blackMovesFirst_ ? 0 : 1];
        if (side.empty()) side = notes_[static_cast<size_t>(k)].clock;
    }
    std::string words;
    auto add = [&words](const std::string& part) {
        if (part.empty()) return;
        if (!words.empty()) words += Separator;
        words += part;
    };
    if (!clocks[0].empty()) add("White " + clocks[0]);
    if (!clocks[1].empty()) add("Black " + clocks[1]);
    add(now.evaluation);
    return words;
}

std::string ClockInWords(std::string_view clock) {
    // Hours of 0 are left out, and the first digit of the minutes then when it is 0.
    if (clock.size() > 2 && clock.substr(0, 2) == "0:") clock.remove_prefix(2);
    // "0:00:09" is "00:09" by now and becomes "0:09".
    if (clock.size() > 4 && clock[0] == '0' && clock[2] == ':') clock.remove_prefix(1);
    return std::string(clock.substr(0, 20));
}

std::string EvaluationInWords(std::string_view evaluation) {
    if (evaluation.empty()) return {};
    if (evaluation[0] == '#') return std::string(evaluation.substr(0, 10));
    const std::string number(evaluation.substr(0, 20));
    char* end = nullptr;
    const double pawns = std::strtod(number.c_str(), &end);
    // Text that is not a number to its very end stays as written, cut to 20 characters.
    if (end == number.c_str() || *end != '\0') return number;
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f", pawns);
    return text;
}
