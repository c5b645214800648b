#include "dataman.h"
#include "gamecheck.h"
#include "pape.h"

#include <gtest/gtest.h>

#include "child_process.h"
#include "compress.h"
#include "corpus.h"
#include "temp_dir.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CheckCommand : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& text) {
        return files.Write(name, text);
    }

    // Runs tolvar-check with the arguments, split at blanks.
    ChildRun Check(const std::string& args) {
        std::vector<std::string> argv{TOLVAR_CHECK_PATH};
        std::istringstream words(args);
        for (std::string word; words >> word;) argv.push_back(word);
        return RunChild(argv, runs.Path());
    }

    const fs::path& dir() const { return files.Path(); }

    TempDir files, runs;
};

const char* const FaultyGames =
    "[Event \"sound\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[Event \"no result\"]\n\n1. e4 e5 2. Nf3\n\n"
    "[Event \"bad number\"]\n\n1. e4 e5 3. Nf3 1-0\n\n"
    "[Event \"after the end\"]\n\n1. e4 1-0 e5\n\n"
    "[Event \"white illegal\"]\n\n1. e4 e5 2. Ke3 1-0\n\n"
    "[Event \"black illegal\"]\n\n1. e4 e4 1-0\n\n"
    "[Event \"castling with zeros\"]\n\n1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 0-0 *\n";

const char* const FaultyReport = "Game 2 No game result at move 2\n"
                                 "Game 3 Bad move number at move 1\n"
                                 "Game 4 Moves after game over at move 1\n"
                                 "Game 5 White's move 2 illegal\n"
                                 "Game 6 Black's move 1 illegal\n";

TEST_F(CheckCommand, ReportsEachKindOfErrorInGameOrder) {
    const std::string file = Write("faulty.pgn", FaultyGames);
    const ChildRun run = Check("--quiet " + file);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, FaultyReport);
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckCommand, SoundFileGivesStatusZeroAndASummary) {
    const std::string file =
        Write("sound.pgn", "[Event \"a\"]\n\n1. d4 d5 1/2-1/2\n[Event \"b\"]\n\n1. c4 *\n");
    const ChildRun run = Check(file);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("checked 2 games in 1 file, 0 with errors"), std::string::npos)
        << run.err;
}

TEST_F(CheckCommand, SeveralFilesArePrefixedAndAnUnreadableOneIsNamed) {
    const std::string faulty = Write("faulty.pgn", FaultyGames);
    const std::string empty = Write("empty.pgn", "");
    const std::string missing = (dir() / "missing.pgn").string();
    const ChildRun run = Check("-q " + faulty + " " + missing + " " + dir().string() + " " + empty);
    EXPECT_EQ(run.exitStatus, 2);
    std::string expected;
    std::istringstream lines(FaultyReport);
    for (std::string line; std::getline(lines, line);) expected += faulty + ": " + line + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_NE(run.err.find("tolvar-check: " + empty + ": no games in the file\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(missing + ": No such file or directory"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(dir().string() + ": Is a directory"), std::string::npos) << run.err;
}

TEST_F(CheckCommand, OneJobAndManyJobsGiveTheSameReport) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 7 == 3 ? "[E \"x\"]\n1. e4 e5 2. Ke3 1-0\n"
                           : "[E \"x\"]\n1. e4 e5 2. Nf3 Nc6 1-0\n";
    const std::string file = Write("many.pgn", text);
    const ChildRun one = Check("--jobs 1 -q " + file);
    const ChildRun many = Check("--jobs 8 -q " + file);
    EXPECT_EQ(one.exitStatus, 1);
    EXPECT_EQ(many.exitStatus, 1);
    EXPECT_EQ(one.out, many.out);
    EXPECT_NE(one.out.find("Game 2993 White's move 2 illegal\n"), std::string::npos);
}

TEST_F(CheckCommand, ReportMatchesTheViewersCheckOfTheHeldGames) {
    const std::string file = Write("faulty.pgn", std::string(FaultyGames) + "{x} 1. e4 *\n" +
                                                     "[E \"x\"] 1. e4 (1. d4 ) *");
    pgnDataMan store;
    store.LoadGames(file);
    ParseAndPlayEngine engine;
    std::string expected;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        engine.Reset(store.GetpGame(game));
        const std::string error = FindGameError(engine);
        if (!error.empty()) expected += "Game " + std::to_string(game) + " " + error + "\n";
    }
    EXPECT_EQ(Check("-q --jobs 3 " + file).out, expected);
}

TEST_F(CheckCommand, CompressedFilesGiveTheReportOfThePlainOneWhateverTheirNames) {
    const std::string plain = Write("plain.gz", FaultyGames);
    for (const auto& [packing, name, suffix] : AllPackings) {
        const std::string packed = Packed(packing, FaultyGames);
        for (const std::string& file : {Write(std::string("faulty.pgn") + suffix, packed),
                                        Write(std::string(name) + ".pgn", packed)}) {
            const ChildRun run = Check("-q --jobs 2 " + file);
            EXPECT_EQ(run.exitStatus, 1) << file;
            EXPECT_EQ(run.out, FaultyReport) << file;
            EXPECT_EQ(run.err, "") << file;
        }
    }
    EXPECT_EQ(Check("-q " + plain).out, FaultyReport);
}

TEST_F(CheckCommand, ACutShortOrDamagedFileIsNamedAfterTheGamesReadBeforeIt) {
    // Enough sound games that the cut falls many blocks after the faulty ones.
    std::string text = FaultyGames;
    for (int i = 0; i < 40000; ++i)
        text += "[E \"" + std::to_string(i * 7919 % 100'003) + "\"]\n1. e4 e5 2. Nf3 Nc6 1-0\n";
    for (const Packing packing : {Packing::Zstd, Packing::Gzip}) {
        const std::string packed = Packed(packing, text);
        const std::string name = packing == Packing::Zstd ? "zstd" : "gzip";
        std::string damaged = packed;
        damaged[damaged.size() / 2] ^= 0x55;
        damaged[damaged.size() / 2 + 1] ^= 0x55;
        struct Case {
            std::string file, message;
        };
        for (const Case& test :
             {Case{Write("cut." + name, packed.substr(0, packed.size() * 3 / 4)),
                   "The " + name + " data ends too soon: the file is cut short"},
              Case{Write("damaged." + name, damaged), "The " + name + " data is damaged ("}}) {
            for (const char* jobs : {"1", "4"}) {
                const ChildRun run = Check(std::string("--jobs ") + jobs + " " + test.file);
                EXPECT_EQ(run.exitStatus, 2) << test.file;
                EXPECT_TRUE(run.out.starts_with(FaultyReport)) << test.file << ": " << run.out;
                EXPECT_NE(run.err.find("tolvar-check: " + test.file + ": " + test.message),
                          std::string::npos)
                    << run.err;
                EXPECT_NE(run.err.find("checked "), std::string::npos) << run.err;
            }
        }
    }
}

TEST_F(CheckCommand, StandardInputIsReadCompressedOrNotAndNamedDash) {
    const std::string plain = Write("plain.pgn", FaultyGames);
    const std::string packed = Write("packed.pgn.zst", Packed(Packing::Zstd, FaultyGames));
    const std::string other = Write("other.pgn", "[E \"x\"]\n1. e4 e4 *\n");
    std::string prefixed;
    std::istringstream lines(FaultyReport);
    for (std::string line; std::getline(lines, line);) prefixed += "-: " + line + "\n";
    for (const std::string& file : {plain, packed}) {
        for (const char* name : {"-", "/dev/stdin"}) {
            const std::string command = std::string(TOLVAR_CHECK_PATH) + " -q " + name;
            const ChildRun piped =
                RunChild({"/bin/sh", "-c", "cat " + file + " | " + command}, runs.Path());
            EXPECT_EQ(piped.exitStatus, 1) << piped.err;
            EXPECT_EQ(piped.out, FaultyReport);
            const ChildRun redirected =
                RunChild({"/bin/sh", "-c", command + " " + other + " < " + file}, runs.Path());
            EXPECT_EQ(redirected.out, prefixed + other + ": Game 1 Black's move 1 illegal\n")
                << name;
        }
    }
}

TEST_F(CheckCommand, OptionsHelpVersionAndMistakes) {
    struct Case {
        const char* args;
        int status;
        const char* out; // a part of standard output
        const char* err; // a part of standard error
    };
    const Case cases[] = {
        {"--version", 0, "Tolvar 1.52\n", ""},
        {"--help", 0, "Usage: tolvar-check", ""},
        {"--frobnicate x.pgn", 2, "", "unknown option: --frobnicate"},
        {"--jobs 0 x.pgn", 2, "", "bad number of jobs: 0"},
        {"--jobs", 2, "", "needs a number"},
        {"", 2, "", "no file given"},
    };
    for (const Case& test : cases) {
        const ChildRun run = Check(test.args);
        EXPECT_EQ(run.exitStatus, test.status) << test.args;
        EXPECT_NE(run.out.find(test.out), std::string::npos) << test.args << ": " << run.out;
        EXPECT_NE(run.err.find(test.err), std::string::npos) << test.args << ": " << run.err;
    }
}

class RealCollections : public CheckCommand, public testing::WithParamInterface<Corpus> {};

TEST_P(RealCollections, HaveNoFaultyGame) {
    std::string files;
    for (const fs::path& file : PgnFiles(GetParam())) files += " " + file.string();
    if (files.empty()) GTEST_SKIP() << WhyNoFiles(GetParam());
    const ChildRun run = Check("-q" + files);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(CheckCommand, RealCollections, testing::Values(SmallCorpus(), BigCorpus()),
                         [](const auto& info) { return info.param.name; });

} // namespace
