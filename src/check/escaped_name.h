// File names as a report prints them.
#pragma once

#include <string>
#include <string_view>

// The name with its backslashes and control characters escaped as C writes them ("\n", "\t",
// "\033"), as `ls -b` shows names, so that no name can forge a line of the report.
std::string EscapedName(std::string_view name);
