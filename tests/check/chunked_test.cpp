// Whatever the size of the chunks a file is cut into, and wherever the cuts fall, the check
// finds the games that reading the whole file at once finds.
#include "dataman.h"
#include "file_check.h"
#include "gamecheck.h"
#include "pape.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Report {
    int64_t games = 0;
    std::string lines;
};

Report CheckedWhole(const std::string& path) {
    pgnDataMan store;
    store.LoadGames(path);
    ParseAndPlayEngine engine;
    Report report;
    report.games = store.GetGameCount();
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        engine.Reset(store.GetpGame(game));
        const std::string error = FindGameError(engine);
        if (!error.empty()) report.lines += std::to_string(game) + " " + error + "\n";
    }
    return report;
}

Report CheckedInChunks(const std::string& path, size_t chunkBytes, int jobs) {
    Report report;
    FileCheckOptions options;
    options.jobs = jobs;
    options.chunkBytes = chunkBytes;
    options.report = [&](int64_t game, const std::string& message) {
        report.lines += std::to_string(game) + " " + message + "\n";
    };
    report.games = CheckFile(path, options).games;
    return report;
}

void ExpectSameGamesForEveryChunkSize(const std::string& path, size_t largestChunk, int jobs) {
    const Report whole = CheckedWhole(path);
    for (size_t chunkBytes = 1; chunkBytes <= largestChunk; ++chunkBytes) {
        const Report chunked = CheckedInChunks(path, chunkBytes, jobs);
        ASSERT_EQ(chunked.games, whole.games) << path << " in chunks of " << chunkBytes;
        ASSERT_EQ(chunked.lines, whole.lines) << path << " in chunks of " << chunkBytes;
    }
}

// Each text puts a line that looks like a game's start where it is none, or hides one.
const std::vector<std::pair<const char*, std::string>> TrickyFiles = {
    {"plain", "[Event \"a\"]\n\n1. e4 e5 1-0\n\n[Event \"b\"]\n\n1. e4 e4 *\n\n"
              "[Event \"c\"]\n[Site \"x\"]\n1. d4 d5 2. c4 1/2-1/2\n[Event \"d\"]\n1. Kh3 *\n"},
    {"crlf", "[Event \"a\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n[Event \"b\"]\r\n\r\n1. e4 *\r\n\r\n"
             "[Event \"c\"]\r\n1. e4 e4 *\r\n"},
    {"tag sections without movetext",
     "[Event \"a\"]\n\n[Event \"b\"]\n\n1. e4 e4 *\n\n[Event \"c\"]\n\n[Event \"d\"]\n"},
    {"open brace comment ends at a tag line",
     "[Event \"a\"]\n1. e4 {never closed\n[Event \"b\"]\n1. e4 e4 *\n"
     "[Event \"c\"]\n1. e4 { [Event \"x\"] inside\n[Event \"not\"] whole\n} e5 *\n"},
    {"brackets in comments", "[Event \"a\"]\n1. e4 ; [Event \"x\"]\n[Event \"y\"]\ne5 *\n\n"
                             "[Event \"b\"]\n1. e4 {\n[Event \"c\"]}\n1. e4 *\n"},
    {"brackets in tag values", "[Event \"a [b]\"]\n[Site \"unclosed\n[Round \"1\"]\n\n1. e4 *\n\n"
                               "[Event \"q\\\"\n[x]\"]\n1. e4 e4 *\n"},
    {"ctrl-z ends the file", "[Event \"a\"]\n1. e4 *\n\n[Event \"b\"]\n1. e4 e4 *\n\x1a"
                             "\n[Event \"c\"]\n1. e4 e4 *\n"},
    {"byte-order mark and nul bytes",
     std::string("\xEF\xBB\xBF[Event \"a\"]\n1. e4 *\n\n[Event \"b\"]\n1. e4 e4\0 *\n\n", 48) +
         std::string("[Event \"c\0\"]\n1. d4 *\n", 22)},
    {"movetext without tags", "1. e4 e5 *\n\n1. d4 d5 *\n\n{x}\n[Event \"a\"]\n1. e4 e4 *\n"},
    {"tag line at the very end", "[Event \"a\"]\n1. e4 {open\n[Event \"b\"]"},
    {"bracket in movetext", "[Event \"a\"]\n1. e4 [Event \"b\"]\n1. e4 e5 *\n"},
    {"only blanks", "\n\n  \n"},
    {"empty", ""},
};

TEST(CheckInChunks, TrickyCutsGiveTheGamesOfTheWholeFile) {
    TempDir dir;
    int index = 0;
    for (const auto& [name, text] : TrickyFiles) {
        SCOPED_TRACE(name);
        const std::string path = dir.Write("tricky" + std::to_string(index++) + ".pgn", text);
        ExpectSameGamesForEveryChunkSize(path, text.size() + 1, 1);
        ExpectSameGamesForEveryChunkSize(path, text.size() + 1, 3);
    }
}

TEST(CheckInChunks, FixturesAndSamplesGiveTheGamesOfTheWholeFile) {
    std::vector<fs::path> files{fs::path(TOLVAR_SOURCE_DIR) / "samples" / "classics.pgn"};
    for (const auto& entry :
         fs::directory_iterator(fs::path(TOLVAR_SOURCE_DIR) / "tests" / "fixtures" / "pgn"))
        files.push_back(entry.path());
    for (const fs::path& file : files) {
        const Report whole = CheckedWhole(file.string());
        for (size_t chunkBytes : {1, 2, 3, 10, 57, 300, 1000, 4096}) {
            const Report chunked = CheckedInChunks(file.string(), chunkBytes, 4);
            EXPECT_EQ(chunked.games, whole.games) << file << " in chunks of " << chunkBytes;
            EXPECT_EQ(chunked.lines, whole.lines) << file << " in chunks of " << chunkBytes;
        }
    }
}

} // namespace
