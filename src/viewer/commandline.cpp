#include "commandline.h"

#include <string_view>

#include "tolvar_version.h"

std::string JoinArguments(int argc, char** argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == ClassicKeysFlag) continue;
        if (!joined.empty()) joined += ' ';
        joined += argv[i];
    }
    return joined;
}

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
               "  --classic-keys  Up and Down step, Left and Right change the game, as of old\n"
               "  --help          show this help and exit\n"
               "  --version       show the version and exit\n";
    }
    return std::nullopt;
}
