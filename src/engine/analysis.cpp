/*
 * Puts an Analysis into words and numbers for display. The functions ask first whether the game
 * has ended in the position and only then look at the engine's lines, since no engine is asked
 * about an ended game. With neither an end nor a best line, the share and the label come back
 * empty.
 */
#include "analysis.h"

namespace {

// The side to move is the one mated, and tomove is 1 for White. The answer means something only
// when end is Checkmate.
bool WhiteMated(const Analysis& analysis) {
    return analysis.position.position.tomove == 1;
}

// The first line may be there and still hold no moves, so both are tested.
bool HasBestLine(const Analysis& analysis) {
    return !analysis.lines.empty() && !analysis.lines.front().moves.empty();
}

} // namespace

std::optional<double> Analysis::WhiteShare() const {
    if (end == GameEnd::Checkmate) return WhiteMated(*this) ? 0.0 : 1.0;
    if (end == GameEnd::Stalemate) return 0.5;
    if (!HasBestLine(*this)) return std::nullopt;
    return WhiteWinningShare(lines.front().score);
}

QString Analysis::EvaluationLabel() const {
    if (end == GameEnd::Checkmate) return WhiteMated(*this) ? QStringLiteral("0-1") : QStringLiteral("1-0");
    if (end == GameEnd::Stalemate) return QStringLiteral("\u00bd-\u00bd");
    if (!HasBestLine(*this)) return {};
    return EvaluationText(lines.front().score);
}

QString GameEndText(const Analysis& analysis) {
    switch (analysis.end) {
    case GameEnd::Checkmate:
        return WhiteMated(analysis) ? QStringLiteral("Checkmate: Black wins")
                                                      : QStringLiteral("Checkmate: White wins");
    case GameEnd::Stalemate:
        return QStringLiteral("Stalemate: a draw");
    case GameEnd::None:
        break;
    }
    return {};
}

QString AnalysisText(const Analysis& analysis, const QString& engineName) {
    QString text = QStringLiteral("FEN: ") + analysis.fen + u'\n';
    if (analysis.end != GameEnd::None) return text + GameEndText(analysis) + u'\n';
    text += QStringLiteral("%1, depth %2\n").arg(engineName).arg(analysis.depth);
    for (const AnalysisLine& line : analysis.lines)
        if (!line.moves.empty()) text += EvaluationText(line.score) + u' ' + line.text + u'\n';
    return text;
}
