// Arbitrary bytes as a PGN file, through everything the viewer does with one short of its
// window: load, the header and movetext conversions of every game, the count, a replay to
// every half-move forwards and back, and Find Errors' check, which must say what the count and
// the replay say.
#include "dataman.h"
#include "engine_verdict.h"
#include "fuzz_input.h"
#include "gamecheck.h"
#include "main_line_check.h"
#include "pape.h"
#include "position_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Visit(ParseAndPlayEngine& engine, int halfMove) {
    engine.SetPositionToMove(halfMove);
    const char* token = engine.GetCurtok();
    if (token) Require(std::strlen(token) < 1u << 30, "token");
    Require(std::strlen(engine.Comment.c_str()) == engine.Comment.size(), "comment holds a NUL");
    // A game that is not replayed shows an empty board for a set-up that cannot be read.
    if (engine.GetStart().Playable())
        Require(PositionFault(engine.GetPosition()).empty(),
                PositionFault(engine.GetPosition()).c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = AsFile(data, size);

    pgnDataMan store;
    store.LoadGames(path);
    ParseAndPlayEngine engine;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        Require(store.GetpHeader(game) && store.GetpGame(game), "held game without text");
        store.GetpConvertedGame(game);
        store.GetpConvertedHeader(game);
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        engine.Reset();
        int code = 0;
        const int last = engine.CountMoves(&code) - 1;
        Require(code >= 0 && code <= 3, "count code");
        engine.Reset();
        for (int k = 0; k <= last + 1; ++k) Visit(engine, k);
        // Every step back replays from the start; a long game is walked back in strides.
        const int stride = last < 64 ? 1 : last / 16;
        for (int k = last + 1; k >= 0; k -= stride) Visit(engine, k);
        Visit(engine, 0);
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        FindGameError(engine);
        if (engine.GetStart().Playable()) {
            Require(Describe(CheckMainLine(engine.GetSourceText(), engine.GetStart())) ==
                        Describe(EngineVerdict(engine.GetSourceText(), engine.GetStart())),
                    "the check's pass differs from the count and the replay");
        }
        for (const GameError& error : CheckVariations(engine)) {
            Require(error.at && *error.at < std::strlen(store.GetpGame(game)),
                    "a variation's bad move outside the movetext");
        }
    }
    Require(store.GetpGame(0) == nullptr && store.GetpGame(store.GetGameCount() + 1) == nullptr,
            "numbers out of range");
    return 0;
}
