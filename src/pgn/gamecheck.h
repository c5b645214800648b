// The check of one game, as Find Errors runs it on every game of a file.
#pragma once

#include <string>

#include "pape.h"

// Checks the game that the engine holds (handed to it by Reset(text)): first its structure,
// the move numbers and the result, then, for a sound structure, every move on the board.
// Returns the first error found, such as "No game result at move 2" or "White's move 2
// illegal", or an empty text for a sound game. Leaves the engine rewound.
std::string FindGameError(ParseAndPlayEngine& engine);
