// A game's text with an engine's evaluations written into it as [%eval] commands, the way
// lichess exports them, so that other tools read the analysis back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "move_figures.h"

struct MoveLine;

// "0.17", "-1.5", "0.0", "#3", "#-2": pawns from White's side, at most two decimals.
std::string LichessEvaluation(const Evaluation& evaluation);

// The game (its tags and movetext, the movetext from movetextOffset on) with an [%eval] after
// each main-line move whose half-move has an evaluation (index k for half-move k): into the
// command the move's comment already has, else into the comment that follows the move, else
// in a comment of its own.
std::string WithEvaluations(std::string_view gameText, size_t movetextOffset, const MoveLine& mainLine,
                            const std::vector<std::optional<Evaluation>>& byHalfMove);
