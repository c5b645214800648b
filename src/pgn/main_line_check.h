// The check of a game's main line in one pass over its movetext, which is only read: the count
// of its half-moves with its move numbers and result, and the replay of its moves, both on the
// tokens that the replay engine cuts and by its rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "gamestart.h"

struct MainLineVerdict {
    // What the engine's CountMoves gives, and where the token current at its end begins.
    int code = 0;
    int count = 0;
    std::optional<size_t> countEnd;
    // For a count without error: the first half-move before the result that the engine's
    // SetPositionToMove cannot make, 0 when it makes them all, and where its token begins.
    int failed = 0;
    std::optional<size_t> failedAt;
};

// For a game from a start that is Playable().
MainLineVerdict CheckMainLine(std::string_view movetext, const GameStart& start);
