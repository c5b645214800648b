// The check of one game, as Find Errors runs it on every game of a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pape.h"

struct GameError {
    // Such as "No game result at move 2" or "White's move 2 illegal"; empty for a sound game.
    std::string message;
    // Where the token at fault begins in the movetext: the illegal move, the bad move number
    // or what follows the result. None when the text ends without a result.
    std::optional<size_t> at;
};

// Checks the game that the engine holds (handed to it by Reset(text)): first its structure,
// the move numbers and the result, then, for a sound structure, every move on the board.
// Returns the first error found. A game from a set-up position that cannot be read is "Bad
// set-up position at move 0"; a game of another variant has no error, as it is not judged.
// The engine is not moved: the check reads the movetext once, on its own. Moves, results and
// castling rights that are written otherwise than standard but read all the same
// (loose_reading.h) are no fault; when strict, the first of them in a game without a fault is
// named instead, as "Non-standard move text at move 23: b8Q (b8=Q)".
GameError CheckGame(const ParseAndPlayEngine& engine, bool strict = false);
// The same for a movetext that begins at start, with no engine.
GameError CheckGame(std::string_view movetext, const GameStart& start, bool strict = false);
// The message of CheckGame alone.
std::string FindGameError(const ParseAndPlayEngine& engine);

// Replays every variation of the game that the engine holds and returns, for each one that
// holds a move that cannot be made, its first such move, in the order of the variations:
// "variation at move 18: White's move 19 illegal", the first number being that of the
// variation's first move, and where that move begins in the movetext. Leaves the engine at
// the start of the game. A variation may pass the move with a null move ("--", "Z0"). When
// strict, a variation without a fault is named for its first move written otherwise than
// standard or passed: "variation at move 18: Null move at move 19: Z0 (--)".
std::vector<GameError> CheckVariations(ParseAndPlayEngine& engine, bool strict = false);
