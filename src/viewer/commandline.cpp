/*
 * Turns the program's arguments into a single string, or into a text that can be printed without
 * opening a window.
 */
#include "commandline.h"

#include <string_view>

#include "tolvar_version.h"

std::string JoinArguments(int argc, char** argv) {
    std::string joined;
    // Starts at 1 to skip the program's name. The arguments "my" and "game.pgn" give "my
    // game.pgn"; no arguments give an empty string.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) joined += ' ';
        joined += argv[i];
    }
    return joined;
}

std::optional<std::string> AnswerWithoutWindow(int argc, char** argv) {
    // Exactly one argument must follow the program's name, so "--help x" gets no answer here.
    if (argc != 2) return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--version") return std::string(ProgramTitle) + "\n";
    if (argument == "--help") {
        return "Usage: tolvar [FILE.pgn]\n"
               "Shows the chess games of a PGN file one at a time on a board; without FILE it\n"
               "asks for one. Keys: Up and Down step through the moves, Left and Right through\n"
               "the games, Enter goes to the next game, T to the second half-move, R turns the\n"
               "board.\n"
               "\n"
               "  --help     show this help and exit\n"
               "  --version  show the version and exit\n";
    }
    return std::nullopt;
}
