// The program's arguments: the name of the file to open, or a question answered at once.
#pragma once

#include <optional>
#include <string>

// The arguments behind the program's name joined with single blanks: one argument, the usual
// case, comes back unchanged, so a name with blanks survives when given quoted.
std::string JoinArguments(int argc, char** argv);

// The text to print for a lone "--help" or "--version"; none for any other arguments.
std::optional<std::string> AnswerWithoutWindow(int argc, char** argv);
