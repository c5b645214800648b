// What the replay engine's own count and replay say of a game's main line, as the one-pass
// check must say it.
#pragma once

#include <string>
#include <string_view>

#include "gamestart.h"
#include "main_line_check.h"

// The engine's CountMoves, reading only what the standard reading reads, right after a rewind, and
// for a count without error its SetPositionToMove to the half-move before the result after another.
MainLineVerdict EngineVerdict(std::string_view movetext, const GameStart& start);
// The verdict in words, for messages.
std::string Describe(const MainLineVerdict& verdict);
