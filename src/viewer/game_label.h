// The label beside the game bar.
#pragma once

#include <string>

#include "platform/numbers.h"

// "Game 5 of 1,234": the game's number as the game list's No. column shows it, the count as
// the list counts.
inline std::string GameLabelText(int game, int games) {
    return "Game " + std::to_string(game) + " of " + GroupedNumber(games);
}
