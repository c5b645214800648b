// An engine's evaluation of a position from White's side, and how players write it.
#pragma once

#include <QString>

struct Score {
    enum class Kind { Centipawns, Mate };
    Kind kind = Kind::Centipawns;
    // Centipawns, or the moves to mate: positive when White mates, negative when Black does.
    int value = 0;

    bool operator==(const Score&) const = default;
};

// "+0.31", "−1.20" (with a minus sign), "0.00", "#3" when White mates in 3, "#-2" when Black
// mates in 2.
QString EvaluationText(const Score& score);

// White's share of the winning chances, 0 to 1: the curve players know from online analysis,
// 1 or 0 for a mate.
double WhiteWinningShare(const Score& score);
