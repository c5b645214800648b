// The program's arguments: the name of the file to open, or a question answered at once.
#pragma once

#include <optional>
#include <string>

// The flag that asks for the classic keys for one run.
inline constexpr const char* ClassicKeysFlag = "--classic-keys";

// The arguments behind the program's name joined with single blanks, the program's flags left
// out: one argument, the usual case, comes back unchanged, so a name with blanks survives when
// given quoted.
std::string JoinArguments(int argc, char** argv);

// The text to print for a lone "--help" or "--version"; none for any other arguments.
std::optional<std::string> AnswerWithoutWindow(int argc, char** argv);

struct BoardTheme;

// "--theme NAME" or "--theme=NAME", taken out of the arguments: the board's theme by its name
// in any case; nullptr when the option is not given. An option without a known name gives the
// message to print instead.
struct ThemeOption {
    const BoardTheme* theme = nullptr;
    std::string error;
};
ThemeOption TakeThemeOption(int& argc, char** argv);
