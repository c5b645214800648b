// Numbers as the player reads them.
#pragma once

#include <string>

// The digits grouped by thousands with commas, as the game list counts: "83,179".
std::string GroupedNumber(long long number);
