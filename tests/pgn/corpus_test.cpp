// Real files: every one loads whole, and Find Errors reports only games that are really faulty;
// every variation replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "corpus.h"
#include "dataman.h"
#include "gamecheck.h"

namespace {

namespace fs = std::filesystem;

// Games confirmed faulty by hand, as "file game: message".
const std::set<std::string> ConfirmedFaults = {};

// The splitting rule as it applies to a well-formed file, line by line: a line that begins with
// a bracket starts a new game once movetext has been seen since the last game began.
int GamesByLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    int games = 1;
    bool movetextSeen = false;
    bool firstLine = true;
    while (std::getline(in, line)) {
        if (firstLine && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        firstLine = false;
        if (line.starts_with("[")) {
            if (movetextSeen) ++games;
            movetextSeen = false;
        } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
            movetextSeen = true;
        }
    }
    return games;
}

// Under the sanitizers only every so many games are checked, to keep the run short.
int CheckEvery() {
    const char* sanitized = std::getenv("TOLVAR_SANITIZED");
    return sanitized && std::string(sanitized) == "1" ? 40 : 1;
}

struct FileResult {
    std::string status;
    int games = 0;
    int expectedGames = 0;
    std::vector<std::string> faults;
};

FileResult CheckFile(const fs::path& file, int every) {
    FileResult result;
    pgnDataMan store;
    result.status = store.LoadGames(file.string());
    result.games = store.GetGameCount();
    result.expectedGames = GamesByLines(file);
    ParseAndPlayEngine engine;
    for (int game = 1; game <= result.games; game += every) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        std::vector<std::string> errors;
        if (std::string error = FindGameError(engine); !error.empty()) errors.push_back(error);
        for (const GameError& variation : CheckVariations(engine))
            errors.push_back(variation.message);
        for (const std::string& error : errors) {
            result.faults.push_back(file.filename().string() + " " + std::to_string(game) + ": " +
                                    error);
        }
    }
    return result;
}

class CorpusTest : public testing::TestWithParam<Corpus> {};

TEST_P(CorpusTest, EveryFileLoadsAndOnlyConfirmedGamesAreFaulty) {
    const std::vector<fs::path> files = PgnFiles(GetParam());
    if (files.empty()) GTEST_SKIP() << WhyNoFiles(GetParam());
    std::vector<FileResult> results(files.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < files.size(); i = next++)
                results[i] = CheckFile(files[i], CheckEvery());
        });
    }
    for (std::thread& worker : workers) worker.join();

    std::set<std::string> faults;
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(results[i].status, "0: file loaded") << files[i];
        EXPECT_EQ(results[i].games, results[i].expectedGames) << files[i];
        faults.insert(results[i].faults.begin(), results[i].faults.end());
    }
    if (CheckEvery() == 1) {
        EXPECT_EQ(faults, ConfirmedFaults);
    } else {
        EXPECT_TRUE(std::includes(ConfirmedFaults.begin(), ConfirmedFaults.end(), faults.begin(),
                                  faults.end()));
    }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, CorpusTest, testing::Values(SmallCorpus(), BigCorpus()),
                         [](const auto& info) { return info.param.name; });

TEST(ServerExportTest, KeepsItsGamesAndClockComments) {
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames((SmallCorpus().folder / "lichess-blitz-2025.pgn").string()),
                 "0: file loaded");
    ASSERT_EQ(store.GetGameCount(), 47);
    ParseAndPlayEngine engine;
    for (int game = 1; game <= store.GetGameCount(); game += CheckEvery()) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        int code = -1;
        const int halfMoves = engine.CountMoves(&code) - 1;
        ASSERT_EQ(code, CountNoError) << "game " << game;
        engine.Reset();
        for (int halfMove = 1; halfMove <= halfMoves; ++halfMove) {
            ASSERT_EQ(engine.SetPositionToMove(halfMove), 0) << "game " << game;
            // Each move's comment holds its clock command alone, which is data, not words.
            ASSERT_EQ(engine.Comment, "") << "game " << game << " half-move " << halfMove;
        }
    }
}

} // namespace
