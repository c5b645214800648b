// Puts one PGN file through the library as the viewer uses it: the load, both conversions of
// every game, the count, a replay to the end and back to the start, and the game check.
//
// Usage: tolvar_hostile_driver FILE REPORT
// REPORT receives "games N", "held B" (the characters of all held texts) and then one line per
// faulty game, as tolvar-check prints it; then "variations" and the lines that tolvar-check
// --variations prints, every variation replayed too. Standard output is left to the store's
// warnings. Exit 0 when done, 3 when the library broke a promise of its interface (told on stderr).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dataman.h"
#include "gamecheck.h"
#include "pape.h"

namespace {

constexpr int BrokenPromise = 3;

[[noreturn]] void Fail(int game, const std::string& what) {
    std::fprintf(stderr, "game %d: %s\n", game, what.c_str());
    std::exit(BrokenPromise);
}

void Require(bool condition, int game, const char* what) {
    if (!condition) Fail(game, what);
}

// Replays the game to its end and back, as the move bar does at its two ends.
void ReplayToEndAndBack(ParseAndPlayEngine& engine, int game) {
    engine.Reset();
    int code = -1;
    const int count = engine.CountMoves(&code);
    Require(code >= CountNoError && code <= CountMovesAfterGameOver, game, "count code");
    engine.Reset();
    engine.SetPositionToMove(count);
    Require(engine.SetPositionToMove(0) == 0, game, "no way back to the start");
    Require(std::strcmp(engine.GetCurtok(), "Start") == 0, game, "start position not named");
    Require(std::strlen(engine.Comment.c_str()) == engine.Comment.size(), game,
            "a NUL inside the comment");
}

void CheckConversions(pgnDataMan& store, int game) {
    const std::string movetext = store.GetpGame(game);
    const size_t lineFeeds =
        static_cast<size_t>(std::count(movetext.begin(), movetext.end(), '\n'));
    Require(std::strlen(store.GetpConvertedGame(game)) == movetext.size() + lineFeeds, game,
            "converted movetext lost characters");
    store.GetpConvertedHeader(game);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tolvar_hostile_driver FILE REPORT\n", stderr);
        return 2;
    }
    std::FILE* report = std::fopen(argv[2], "w");
    if (!report) Fail(0, "cannot write the report");

    pgnDataMan store;
    const std::string status = store.LoadGames(argv[1]);
    const int games = store.GetGameCount();
    Require(status == (games > 0 ? "0: file loaded" : "3: panic! no games loaded"), 0,
            "status does not match the games held");
    ParseAndPlayEngine engine;
    size_t held = 0;
    std::string faulty, withVariations;
    for (int game = 1; game <= games; ++game) {
        Require(store.GetpHeader(game) && store.GetpGame(game), game, "held game without text");
        held += std::strlen(store.GetpHeader(game));
        CheckConversions(store, game);
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        ReplayToEndAndBack(engine, game);
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        const std::string error = FindGameError(engine);
        const std::string line = "Game " + std::to_string(game) + " ";
        if (!error.empty()) {
            faulty += line + error + "\n";
            withVariations += line + error + "\n";
        }
        for (const GameError& variation : CheckVariations(engine))
            withVariations += line + variation.message + "\n";
    }
    std::fprintf(report, "games %d\nheld %zu\n%svariations\n%s", games, held, faulty.c_str(),
                 withVariations.c_str());
    return std::fclose(report) == 0 ? 0 : BrokenPromise;
}
