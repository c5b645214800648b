// The greeting shown in the game pane before a file is open: the program's name and a
// quotation that changes with the clock.
#pragma once

#include <ctime>
#include <string>

constexpr int FortuneCount = 41;

// The quotation for calendar time `seconds`: entry seconds mod FortuneCount, so the choice
// changes every second and walks through the table in order. Lines end in CR LF.
const char* fortuneAt(std::time_t seconds);

// "Tolvar 1.52", a blank line and the quotation for calendar time `seconds`, in CR LF lines.
std::string szStartUpTextAt(std::time_t seconds);

// The start-up text for the current calendar time.
std::string szStartUpText();
