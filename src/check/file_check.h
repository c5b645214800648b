// Checks every game of one PGN file as Find Errors does, streaming the file through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "chunk.h"
#include "faulty_game.h"

// What is said of a file whose result is notPgn, after its name.
inline constexpr const char* NotPgnProblem = "does not look like a PGN file";

struct FileCheckResult {
    int64_t games = 0;
    int64_t faulty = 0;
    // The chunks whose games a worker thread checked, its check standing: 0 with one job.
    int64_t chunksCheckedOnWorkers = 0;
    int64_t passedOver = 0; // games of other variants, not judged
    bool readable = true;
    // The file's start holds binary data, or no tag pair and no move: nothing was checked.
    bool notPgn = false;
    std::string readError; // why the file could not be read, when it could not
    // What follows the compressed data, unread: zero bytes alone lose nothing, other bytes may
    // be games that are not checked.
    std::string trailing;
    bool trailingZerosOnly = false;
};

struct FileCheckProgress {
    int64_t gamesChecked = 0;
    uint64_t bytesRead = 0;
};

struct FileCheckOptions {
    int jobs = 1; // 1 checks on the calling thread
    // The file is checked in stretches of at least this much text, cut where games begin.
    size_t chunkBytes = 256 * 1024;
    // A game longer than this is reported "too long to check" instead of being held.
    size_t longestGame = size_t{256} << 20;
    // Whether every variation is replayed too.
    bool variations = false;
    // What judges each game in place of the check, when given; its records are reported.
    GameJudge judge;
    // Whether a game without a fault is reported for its first text written otherwise than
    // standard: a loose spelling, a dropped castling right, a null move, a result such as "1/2".
    bool strict = false;
    // Each error, in game order: a game's main-line error first, then those of its variations,
    // each a record of its own.
    std::function<void(const FaultyGame&)> report;
    // Called now and then while the file is read; may be empty.
    std::function<void(const FileCheckProgress&)> progress;
};

FileCheckResult CheckFile(const std::string& path, const FileCheckOptions& options);
