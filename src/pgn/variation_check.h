// Replaying every variation of a game from the position before it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "variation_tree.h"
#include "zubmain.h"

// Replays every line of the tree, the main line from start and each variation from the
// position before its first move, and tells of each variation's first move that cannot be
// made: the line's index and the move's index in it. The main line is replayed to find where
// its variations start; its own faults are the game check's. A line is replayed only as far as
// its first fault, and the variations that branch off it after that are not replayed, as no
// position stands behind them. In the order of the lines. A variation may pass the move with a
// null move. When nonStandard is given, it is told of each variation's first move read
// although written otherwise than standard, with its standard form ("--" for a null move),
// before the faults.
using NonStandardMove = std::function<void(int line, size_t move, const std::string& standard)>;
void ReplayVariations(const VariationTree& tree, std::string_view movetext, const Position& start,
                      const std::function<void(int line, size_t move)>& fault,
                      const NonStandardMove& nonStandard = nullptr);
