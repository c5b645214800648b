// The openings table compiled into the program: lines of ECO code, name and moves, separated by
// tabs, each file's column names first.
#pragma once

#include <string_view>

extern const std::string_view OpeningTableText;
