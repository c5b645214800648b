// The figures that online exports write into the comments behind a move: the engine's
// evaluation ([%eval]), the mover's clock ([%clk]) and the time the move took ([%emt]).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MoveLine;

struct Evaluation {
    // Centipawns from White's side; or, when mate, the moves to mate, positive when White
    // mates and negative when Black does.
    bool mate = false;
    int value = 0;
    int depth = 0; // 0 when not given

    bool operator==(const Evaluation&) const = default;
};

// "0.31", "-1.2,18" (with its depth), "#3", "#-2"; none for anything else.
std::optional<Evaluation> ReadEvaluation(std::string_view arguments);
// "0:03:05", "1:02:03.4", "3:05" as seconds; none for anything else.
std::optional<double> ReadClock(std::string_view arguments);

// "+0.31", "−1.20" (with a minus sign), "#3", "#-2".
std::string EvaluationText(const Evaluation& evaluation);
// 185 seconds as "3:05", 3723.4 as "1:02:03".
std::string ClockText(double seconds);

struct MoveFigures {
    std::optional<Evaluation> evaluation;
    std::optional<double> clock;   // the mover's clock after the move, in seconds
    std::optional<double> elapsed; // the time the move took, in seconds

    bool Any() const { return evaluation || clock || elapsed; }
};

// The figures behind each move of the main line, from the comments outside variations that
// stand between it and the next move; index k is half-move k, 0 the start (always empty).
std::vector<MoveFigures> MainLineFigures(std::string_view movetext, const MoveLine& mainLine);

// The arguments of the first command called name in the brace comments of text that stand
// outside parentheses; empty when there is none.
std::string_view CommandOutsideVariations(std::string_view text, std::string_view name);

// The text that stands behind move (an index into mainLine's moves) up to the next move.
std::string_view TextBehindMove(std::string_view movetext, const MoveLine& mainLine, size_t move);
