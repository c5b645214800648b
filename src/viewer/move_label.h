// The text of the label above the move bar.
#pragma once

#include <string>
#include <string_view>

#include "pape.h"

// "1. e4", "1...e5", "23. Be7#", or "   Start" at the start position, the move numbers as the
// engine's game counts them; a move that cannot be made is said to be illegal. A token too
// long for the label's buffer is cut. A game that is not shown says why.
std::string MoveLabelText(const ParseAndPlayEngine& engine, int halfMove, std::string_view token,
                          bool illegal);
