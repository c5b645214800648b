// Moves that lose much of the mover's winning chance, judged from the evaluations before and
// after them, by the thresholds lichess uses: a loss of 0.1 of the winning chance (on its
// scale from -1, lost, to +1, won) is an inaccuracy, 0.2 a mistake, 0.3 a blunder.
#pragma once

#include "move_figures.h"

enum class MoveJudgement { None, Inaccuracy, Mistake, Blunder };

// From White's side, -1 to +1: 2 / (1 + e^(-0.00368208 cp)) - 1, with centipawns held to
// ±1000 and a mate counted as 1000 for the side that mates.
double WinningChance(const Evaluation& evaluation);

// The move played by White (whiteMoved) or Black between the two evaluations; a move after
// which the evaluation is mate in 0 mated, and is no mistake.
MoveJudgement JudgeMove(const Evaluation& before, const Evaluation& after, bool whiteMoved);

// "?!", "?", "??", or "" for None.
const char* JudgementGlyph(MoveJudgement judgement);
