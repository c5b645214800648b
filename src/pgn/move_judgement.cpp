#include "move_judgement.h"

#include <algorithm>
#include <cmath>

double WinningChance(const Evaluation& evaluation) {
    constexpr int Ceiling = 1000;
    int centipawns = std::clamp(evaluation.value, -Ceiling, Ceiling);
    if (evaluation.mate) centipawns = evaluation.value >= 0 ? Ceiling : -Ceiling;
    return 2 / (1 + std::exp(-0.00368208 * centipawns)) - 1;
}

MoveJudgement JudgeMove(const Evaluation& before, const Evaluation& after, bool whiteMoved) {
    // "#0" after a move: it mated, whichever side the sign would say.
    if (after.mate && after.value == 0) return MoveJudgement::None;
    const double lost = (WinningChance(before) - WinningChance(after)) * (whiteMoved ? 1 : -1);
    // A hair below each threshold still counts, so that rounding in the file's two decimals
    // does not decide.
    constexpr double Slack = 1e-9;
    if (lost >= 0.3 - Slack) return MoveJudgement::Blunder;
    if (lost >= 0.2 - Slack) return MoveJudgement::Mistake;
    if (lost >= 0.1 - Slack) return MoveJudgement::Inaccuracy;
    return MoveJudgement::None;
}

const char* JudgementGlyph(MoveJudgement judgement) {
    switch (judgement) {
    case MoveJudgement::Inaccuracy:
        return "?!";
    case MoveJudgement::Mistake:
        return "?";
    case MoveJudgement::Blunder:
        return "??";
    case MoveJudgement::None:
        break;
    }
    return "";
}
