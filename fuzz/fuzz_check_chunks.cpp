// Arbitrary bytes as a PGN file, checked in chunks of a size taken from the first byte: the
// report must be the one the viewer's Find Errors gives for the whole file.
#include "dataman.h"
#include "file_check.h"
#include "fuzz_input.h"
#include "gamecheck.h"
#include "pape.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& path = AsFile(data + 1, size - 1);

    FileCheckOptions options;
    options.chunkBytes = 1 + data[0] % 64;
    options.jobs = data[0] & 64 ? 3 : 1;
    std::string chunked;
    options.report = [&](const FaultyGame& faulty) {
        chunked += std::to_string(faulty.game) + " " + faulty.message + "\n";
    };
    const FileCheckResult result = CheckFile(path, options);

    pgnDataMan store;
    store.LoadGames(path);
    ParseAndPlayEngine engine;
    std::string whole;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        const std::string error = FindGameError(engine);
        if (!error.empty()) whole += std::to_string(game) + " " + error + "\n";
    }
    // Damaged compressed data ends both readings at the same place, the game it cuts dropped.
    const bool sameEnd = result.readable == store.GetReadProblem().empty();
    if (!sameEnd || result.games != store.GetGameCount() || chunked != whole) {
        std::fprintf(stderr, "chunks of %zu, %d jobs: %lld games, not %d\n%s---\n%s",
                     options.chunkBytes, options.jobs, static_cast<long long>(result.games),
                     store.GetGameCount(), chunked.c_str(), whole.c_str());
        std::abort();
    }
    return 0;
}
