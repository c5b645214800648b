/*
 * Writes a score as signed pawns or a mate count and maps it to White's winning share.
 */
#include "score.h"

#include <cmath>
#include <cstdlib>

QString EvaluationText(const Score& score) {
    if (score.kind == Score::Kind::Mate) return QStringLiteral("#%1").arg(score.value);
    if (score.value == 0) return QStringLiteral("0.00");
    const QString pawns = QString::number(std::abs(score.value) / 100.0, 'f', 2);
    return (score.value > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + pawns;
}

double WhiteWinningShare(const Score& score) {
    if (score.kind == Score::Kind::Mate) return score.value > 0 ? 1.0 : 0.0;
    // Lichess's fit of winning chances to centipawns.
    constexpr double Steepness = 0.00368208;
    // 0 gives 0.5, 100 centipawns about 0.59, -100 about 0.41.
    return 1.0 / (1.0 + std::exp(-Steepness * score.value));
}
