/*
 * Reads the commands embedded in move comments into numbers and writes such numbers back as
 * display text. MainLineFigures drives the reading: it cuts out the text behind each move, looks
 * up three commands in it and hands their arguments to the readers. A reader takes its whole
 * argument or gives none, and an absent command arrives as empty text, which the readers refuse as
 * well.
 */
#include "move_figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "embedded_commands.h"
#include "variation_tree.h"

namespace {

// A decimal number of the whole text, in the C locale whatever the program's.
std::optional<double> ReadNumber(std::string_view text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    // from_chars reads a minus sign but no plus, so a leading plus is dropped first.
    if (text.front() == '+') text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text left over behind the number refuses it, and so do "inf" and "nan", which from_chars
    // reads as numbers.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Refuses a fraction, whose point is left over, and a number too large for int, which from_chars
// reports as an error.
std::optional<int> ReadWholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

std::optional<Evaluation> ReadEvaluation(std::string_view arguments) {
    Evaluation evaluation;
    // The depth is cut off first, so that "-1.2,18" leaves "-1.2" to read; a malformed or negative
    // depth refuses the whole evaluation.
    if (const size_t comma = arguments.find(','); comma != std::string_view::npos) {
        const auto depth = ReadWholeNumber(arguments.substr(comma + 1));
        if (!depth || *depth < 0) return std::nullopt;
        evaluation.depth = *depth;
        arguments = arguments.substr(0, comma);
    }
    if (!arguments.empty() && arguments.front() == '#') {
        const auto moves = ReadWholeNumber(arguments.substr(1));
        if (!moves) return std::nullopt;
        evaluation.mate = true;
        evaluation.value = *moves;
        return evaluation;
    }
    const auto pawns = ReadNumber(arguments);
    // Beyond a thousand pawns an evaluation says nothing a mate would not.
    if (!pawns || std::abs(*pawns) > 1000) return std::nullopt;
    // Rounded, not truncated: 0.29 * 100 falls just below 29 in a double and would become 28.
    evaluation.value = static_cast<int>(std::lround(*pawns * 100));
    return evaluation;
}

std::string EvaluationText(const Evaluation& evaluation) {
    char text[32];
    if (evaluation.mate) {
        std::snprintf(text, sizeof text, "#%d", evaluation.value);
    } else if (evaluation.value < 0) {
        // The value is negated before it is divided: -5 gives 0 and 05 behind the written sign,
        // while -5 / 100 alone is 0 and would show none.
        std::snprintf(text, sizeof text, "\u2212%d.%02d", -evaluation.value / 100, -evaluation.value % 100);
    } else {
        std::snprintf(text, sizeof text, "+%d.%02d", evaluation.value / 100, evaluation.value % 100);
    }
    return text;
}

std::string ClockText(double seconds) {
    // Fractions are dropped, so 59.9 shows as "0:59", and a negative time shows as "0:00".
    const long whole = std::lround(std::floor(std::max(seconds, 0.0)));
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

std::optional<double> ReadClock(std::string_view arguments) {
    double seconds = 0;
    int fields = 0;
    while (!arguments.empty()) {
        const size_t colon = arguments.find(':');
        const std::string_view field = arguments.substr(0, colon);
        const bool last = colon == std::string_view::npos;
        std::optional<double> number;
        if (last)
            number = ReadNumber(field);
        else if (const auto whole = ReadWholeNumber(field))
            number = *whole;
        // A fourth field is refused. The first field has no upper limit, so "90:00" reads as 5400
        // seconds.
        if (!number || *number < 0 || ++fields > 3) return std::nullopt;
        // Minutes and seconds below the hours stay under 60.
        if (fields > 1 && *number >= 60) return std::nullopt;
        // "1:02:03.4" runs through 1, 62 and 3723.4.
        seconds = seconds * 60 + *number;
        arguments = last ? std::string_view() : arguments.substr(colon + 1);
        // Without this, a trailing colon would end the loop unnoticed and "3:05:" would read as
        // 185.
        if (!last && arguments.empty()) return std::nullopt;
    }
    // A lone number is no clock, and empty text ends here too.
    if (fields < 2) return std::nullopt;
    return seconds;
}

std::string_view CommandOutsideVariations(std::string_view text, std::string_view name) {
    std::string_view arguments;
    ForEachCommentOutsideVariations(text, [&](std::string_view comment) {
        const std::optional<std::string_view> found = FindEmbeddedCommand(comment, name);
        if (found) arguments = *found;
        return !found;
    });
    return arguments;
}

std::string_view TextBehindMove(std::string_view movetext, const MoveLine& mainLine, size_t move) {
    const WrittenMove& written = mainLine.moves[move];
    const size_t from = std::min(written.offset + written.writtenLength, movetext.size());
    const size_t to =
        move + 1 < mainLine.moves.size() ? mainLine.moves[move + 1].offset : movetext.size();
    // Both bounds are held in order: a start past the text would make substr throw, and an end
    // before the start would wrap the unsigned length.
    return movetext.substr(from, std::max(to, from) - from);
}

std::vector<MoveFigures> MainLineFigures(std::string_view movetext, const MoveLine& mainLine) {
    std::vector<MoveFigures> figures(mainLine.moves.size() + 1);
    for (size_t move = 0; move < mainLine.moves.size(); ++move) {
        const std::string_view behind = TextBehindMove(movetext, mainLine, move);
        // Moves with no command behind them keep their empty figures without three searches
        // through the comments.
        if (behind.find("[%") == std::string_view::npos) continue;
        MoveFigures& these = figures[move + 1];
        these.evaluation = ReadEvaluation(CommandOutsideVariations(behind, "eval"));
        these.clock = ReadClock(CommandOutsideVariations(behind, "clk"));
        these.elapsed = ReadClock(CommandOutsideVariations(behind, "emt"));
    }
    return figures;
}
