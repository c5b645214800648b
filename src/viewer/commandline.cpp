/*
 * Turns argc and argv into a theme, a printed answer or one file name. TakeThemeOption edits both
 * in place, so it belongs before the other two: AnswerWithoutWindow counts what is left, and
 * JoinArguments would take a leftover --theme for part of the name.
 */
#include "commandline.h"

#include <cctype>
#include <string_view>

#include "board_theme.h"
#include "tolvar_version.h"

std::string JoinArguments(int argc, char** argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        // The flag is dropped wherever it stands, before a blank is added for it: --classic-keys
        // my game.pgn gives "my game.pgn".
        if (std::string_view(argv[i]) == ClassicKeysFlag) continue;
        if (!joined.empty()) joined += ' ';
        joined += argv[i];
    }
    return joined;
}

namespace {

std::string DefaultName() {
    std::string name = DefaultBoardTheme().name;
    // tolower is undefined for a negative char, hence the cast first.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

std::optional<std::string> AnswerWithoutWindow(int argc, char** argv) {
    if (argc != 2) return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--version") return std::string(ProgramTitle) + "\n";
    if (argument == "--help") {
        return "Usage: tolvar [--classic-keys] [FILE.pgn]\n"
               "Shows the chess games of a PGN file one at a time on a board; without FILE it\n"
               "asks for one. Keys: Left and Right step through the moves (Right at a move with\n"
               "variations offers them), Ctrl+Up and Ctrl+Down through the games, Enter goes to\n"
               "the next game, T to the second half-move, R turns the board; Help → Help lists\n"
               "every key.\n"
               "\n"
               "  --theme NAME    the board's look: " +
               BoardThemeNames() + " (" + DefaultName() +
               " when not given)\n"
               "  --classic-keys  Up and Down step, Left and Right change the game, as of old\n"
               "  --help          show this help and exit\n"
               "  --version       show the version and exit\n";
    }
    return std::nullopt;
}

ThemeOption TakeThemeOption(int& argc, char** argv) {
    constexpr std::string_view Option = "--theme";
    ThemeOption found;
    for (int i = 1; i < argc;) {
        const std::string_view argument = argv[i];
        int taken = 0;
        std::string_view name;
        // An exact match ends here, so an argument with this prefix that reaches the next branch
        // is longer and its index 7 exists; --themes matches neither.
        if (argument == Option) {
            taken = i + 1 < argc ? 2 : 1;
            if (taken == 2) name = argv[i + 1];
        } else if (argument.starts_with(Option) && argument[Option.size()] == '=') {
            taken = 1;
            name = argument.substr(Option.size() + 1);
        }
        if (taken == 0) {
            ++i;
            continue;
        }
        // A repeated option overrides the one before; the first bad one ends the scan.
        found.theme = FindBoardTheme(name);
        found.error = found.theme ? std::string()
                                  : "tolvar: --theme needs one of " + BoardThemeNames() +
                                        (name.empty() ? std::string() : ", not \"" + std::string(name) + "\"") +
                                        "\n";
        // Moves the tail down with its closing null: for tolvar --theme NAME a.pgn, i is 1, taken
        // 2 and argc 4, so a.pgn lands at 1, the null at 2, and argc becomes 2. i stays, as the
        // next argument now stands there.
        for (int j = i; j + taken <= argc; ++j) argv[j] = argv[j + taken];
        argc -= taken;
        if (!found.theme) return found;
    }
    return found;
}
