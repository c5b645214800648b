// Line ends for the window's multi-line text controls.
#pragma once

#include <string>
#include <string_view>

// Appends text to out with every line feed written as CR LF.
void AppendWithCrLf(std::string& out, std::string_view text);
