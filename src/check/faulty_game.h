// A faulty game as tolvar-check reports it: where it stands in its file and what its tags say.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gamecheck.h"

struct FaultyGame {
    int64_t game = 0; // its number in the file, from 1
    int64_t line = 0; // the line of the file where its text begins, from 1
    // The line of the token at fault (the illegal move, the bad move number or what follows
    // the result); none when the game ends without a result.
    std::optional<int64_t> moveLine;
    std::string message;
    // The values of these tags, their escapes undone; none for a tag that the game lacks.
    std::optional<std::string> white, black, date, event, result;
    // Of a game found by a position search: the half-move where it reaches the position, and
    // whether it does so in a variation only.
    int halfMove = 0;
    bool inVariation = false;
};

// The faulty game whose text is game, its movetext from movetext on, found faulty with error.
// Its game number is 0 and its lines count from 0 at the start of game: the caller moves them
// to where the game stands in its file.
FaultyGame DescribeFaultyGame(std::string_view game, size_t movetext, GameError error);
