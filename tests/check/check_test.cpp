/*
 * Runs the tolvar-check program as a child process on small PGN files written for each test, and
 * compares its exit status, standard output and standard error with the expected text. Nearly
 * everything goes through the fixture's Write and Check; shell pipelines are used where the input
 * must come from standard input. Across the tests, status 0 stands for no faults, 1 for faulty
 * games or a file that is no PGN, and 2 for wrong arguments or input that could not be read to its
 * end. Several tests share the same faulty games and their report, so a change to either reaches
 * many expectations.
 */
#include "dataman.h"
#include "gamecheck.h"
#include "pape.h"

#include <gtest/gtest.h>

#include "child_process.h"
#include "compress.h"
#include "corpus.h"
#include "pgn_look_files.h"
#include "temp_dir.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// GoogleTest makes a new fixture object for every test, so each test starts with directories of
// its own and cannot see another test's files.
class CheckCommand : public ::testing::Test {
  protected:
    // Returns the path as the tests hand it to the program. Writing the same name again within a
    // test, as the loops over line ends do, relies on the new content replacing the old.
    std::string Write(const std::string& name, const std::string& text) {
        return files.Write(name, text);
    }

    // Runs tolvar-check with the arguments, split at blanks.
    ChildRun Check(const std::string& args) {
        // No shell takes part here, so quotes and wildcards in args have no special meaning, and a
        // path that holds a blank would fall apart into two arguments. Empty args leave the
        // program's name alone, which is how the case of no file given is made.
        std::vector<std::string> argv{TOLVAR_CHECK_PATH};
        std::istringstream words(args);
        for (std::string word; words >> word;) argv.push_back(word);
        return RunChild(argv, runs.Path());
    }

    // For paths that Write does not return: a file that must not exist, the directory itself given
    // as an argument, or a name as the program prints it.
    const fs::path& dir() const { return files.Path(); }

    // Inputs and the directory handed to the child runs are kept apart, so that nothing a run
    // leaves there can lie among the games.
    TempDir files, runs;
};

// Seven games: the first and the last are sound, and games 2 to 6 hold one fault each. The last
// castles with zeros instead of letters, which must pass as a legal move. Adding or moving a game
// shifts the numbers in FaultyReport and the totals that the summary test expects.
const char* const FaultyGames =
    "[Event \"sound\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[Event \"no result\"]\n\n1. e4 e5 2. Nf3\n\n"
    "[Event \"bad number\"]\n\n1. e4 e5 3. Nf3 1-0\n\n"
    "[Event \"after the end\"]\n\n1. e4 1-0 e5\n\n"
    "[Event \"white illegal\"]\n\n1. e4 e5 2. Ke3 1-0\n\n"
    "[Event \"black illegal\"]\n\n1. e4 e4 1-0\n\n"
    "[Event \"castling with zeros\"]\n\n1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 0-0 *\n";

// The number in a message depends on the fault. An illegal move is named by its own number, but a
// bad number or a move after the end by the last move that was played: game 3 jumps from move 1 to
// "3. Nf3" and is reported at move 1.
const char* const FaultyReport = "Game 2 No game result at move 2\n"
                                 "Game 3 Bad move number at move 1\n"
                                 "Game 4 Moves after game over at move 1\n"
                                 "Game 5 White's move 2 illegal\n"
                                 "Game 6 Black's move 1 illegal\n";

TEST_F(CheckCommand, ReportsEachKindOfErrorInGameOrder) {
    const std::string file = Write("faulty.pgn", FaultyGames);
    const ChildRun run = Check("--quiet " + file);
    // Faults in the games give 1, not 2: the file itself was read without trouble.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, FaultyReport);
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckCommand, AFileThatIsNoPgnIsNamedSoInEveryFormat) {
    // The list mixes real PGN with other content; look.games above 0 marks the files that must be
    // accepted, and the count is what the summary has to show.
    for (const LookFile& look : FilesThatAreAndAreNotPgn()) {
        const std::string file = Write(look.name, look.bytes);
        for (const char* format : {"text", "tsv", "json"}) {
            SCOPED_TRACE(look.name + " as " + format);
            const ChildRun run = Check("--quiet --format " + std::string(format) + " " + file);
            EXPECT_EQ(run.exitStatus, look.games > 0 ? 0 : 1);
            EXPECT_EQ(run.err, look.games > 0 ? ""
                                              : "tolvar-check: " + file +
                                                    ": does not look like a PGN file\n");
            // The same file with --summary must end with the same status, so asking only for
            // totals does not hide a file that is no PGN.
            const ChildRun summary = Check("--summary --format " + std::string(format) + " " + file);
            EXPECT_EQ(summary.exitStatus, run.exitStatus);
            // Only the number is looked for, anywhere in the text;
            // SummaryAlonePrintsTheSummaryInTheFormat holds the exact wording of each format.
            EXPECT_NE(summary.out.find(look.games > 0 ? std::to_string(look.games) : "0"),
                      std::string::npos)
                << summary.out;
        }
        // From a pipe whose writer hands over a byte at a time.
        const ChildRun piped = RunChild(
            {"/bin/sh", "-c", "dd bs=1 status=none if=" + file + " | " + TOLVAR_CHECK_PATH + " -q -"},
            runs.Path());
        // The shell gives a pipeline the status of its last command, here tolvar-check. dd runs
        // with status=none because its own transfer report would otherwise land in the standard
        // error compared below.
        EXPECT_EQ(piped.exitStatus, look.games > 0 ? 0 : 1) << look.name;
        EXPECT_EQ(piped.err, look.games > 0 ? "" : "tolvar-check: -: does not look like a PGN file\n")
            << look.name;
    }
}

TEST_F(CheckCommand, SoundFileGivesStatusZeroAndASummary) {
    // The second game's tag follows the first game's result with no blank line between, and the
    // summary must still count two games.
    const std::string file =
        Write("sound.pgn", "[Event \"a\"]\n\n1. d4 d5 1/2-1/2\n[Event \"b\"]\n\n1. c4 *\n");
    const ChildRun run = Check(file);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "");
    // Without --summary the totals go to standard error, which leaves standard output to the
    // report of faults.
    EXPECT_NE(run.err.find("checked 2 games in 1 file, 0 with errors"), std::string::npos)
        << run.err;
}

TEST_F(CheckCommand, SetUpGamesAreCheckedAndOtherVariantsPassedOver) {
    // Game 2's FEN stops after the en passant field, so its position is refused and reported at
    // move 0, before any move. Game 3 starts at Black's move 35, so its illegal e5 is White's move
    // 36. The atomic game's 2... Qxd2+ is impossible in standard chess, where the pawn on d5
    // blocks the queen; it would be reported if the game were replayed.
    const std::string file = Write(
        "setup.pgn",
        "[Event \"set up\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 35\"]\n\n35... Kd7 36. e4 *\n"
        "[Event \"bad set-up\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - -\"]\n\n35... Kd7 *\n"
        "[Event \"illegal\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 35\"]\n\n35... Kd7 36. e5 *\n"
        "[Event \"atomic\"]\n[Variant \"Atomic\"]\n\n1. e4 d5 2. Qh5 Qxd2+ *\n"
        "[Event \"horde\"]\n[Variant \"Horde\"]\n\n1. e4 *\n");
    for (const char* jobs : {"1", "3"}) {
        const ChildRun run = Check(std::string("--jobs ") + jobs + " " + file);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out,
                  "Game 2 Bad set-up position at move 0\nGame 3 White's move 36 illegal\n");
        // Games of other variants count among the five games checked, but not among those with
        // errors.
        EXPECT_NE(run.err.find("checked 5 games in 1 file, 2 with errors, 2 of other variants "
                               "passed over"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(CheckCommand, SeveralFilesArePrefixedAndAnUnreadableOneIsNamed) {
    const std::string faulty = Write("faulty.pgn", FaultyGames);
    const std::string empty = Write("empty.pgn", "");
    const std::string missing = (dir() / "missing.pgn").string();
    // The unreadable paths stand between two readable files: the empty file after them must still
    // be reported, so a failure to open one path does not end the run.
    const ChildRun run = Check("-q " + faulty + " " + missing + " " + dir().string() + " " + empty);
    // The faulty games alone would give 1; a path that could not be read outranks them.
    EXPECT_EQ(run.exitStatus, 2);
    std::string expected;
    std::istringstream lines(FaultyReport);
    // With more than one file named, each line of the report starts with the file's path, so the
    // expected text is FaultyReport with that prefix on every line.
    for (std::string line; std::getline(lines, line);) expected += faulty + ": " + line + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_NE(run.err.find("tolvar-check: " + empty + ": no games in the file\n"),
              std::string::npos)
        << run.err;
    // The reasons are the system's own error texts in English, so the expectations depend on the
    // messages' language.
    EXPECT_NE(run.err.find(missing + ": No such file or directory"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(dir().string() + ": Is a directory"), std::string::npos) << run.err;
}

TEST_F(CheckCommand, OneJobAndManyJobsGiveTheSameReport) {
    std::string text;
    // Every seventh game is faulty, from i = 3 on, which is game 4. Games count from 1, so i =
    // 2992, with 2992 % 7 = 3, is game 2993, the one looked for at the end.
    for (int i = 0; i < 3000; ++i)
        text += i % 7 == 3 ? "[E \"x\"]\n1. e4 e5 2. Ke3 1-0\n"
                           : "[E \"x\"]\n1. e4 e5 2. Nf3 Nc6 1-0\n";
    const std::string file = Write("many.pgn", text);
    const ChildRun one = Check("--jobs 1 -q " + file);
    const ChildRun many = Check("--jobs 8 -q " + file);
    EXPECT_EQ(one.exitStatus, 1);
    EXPECT_EQ(many.exitStatus, 1);
    // The text must match byte for byte: threads may finish their games in any order, but the
    // report must come out in the order of the file.
    EXPECT_EQ(one.out, many.out);
    EXPECT_NE(one.out.find("Game 2993 White's move 2 illegal\n"), std::string::npos);
}

TEST_F(CheckCommand, ReportMatchesTheViewersCheckOfTheHeldGames) {
    // Two awkward beginnings are added to the faulty games: a comment before moves that have no
    // tags, and moves on the same line as their tag.
    const std::string file = Write("faulty.pgn", std::string(FaultyGames) + "{x} 1. e4 *\n" +
                                                     "[E \"x\"] 1. e4 (1. d4 ) *");
    pgnDataMan store;
    store.LoadGames(file);
    // One engine serves all the games, so Reset must come before each check to replace the game
    // and its start position.
    ParseAndPlayEngine engine;
    std::string expected;
    // The expected report takes both the numbers and the messages from the viewer's store and
    // checker. If the two programs split the file into games differently, the numbers no longer
    // agree and the comparison fails.
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        const std::string error = FindGameError(engine);
        if (!error.empty()) expected += "Game " + std::to_string(game) + " " + error + "\n";
    }
    EXPECT_EQ(Check("-q --jobs 3 " + file).out, expected);
}

TEST_F(CheckCommand, CompressedFilesGiveTheReportOfThePlainOneWhateverTheirNames) {
    // Plain text under a name that promises gzip: the content must decide how the file is read,
    // not its suffix.
    const std::string plain = Write("plain.gz", FaultyGames);
    for (const auto& [packing, name, suffix] : AllPackings) {
        const std::string packed = Packed(packing, FaultyGames);
        // Each packing is tried under its usual suffix and again under a name ending in .pgn, so
        // neither the presence nor the absence of a suffix may matter.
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
    // Since 7919 and 100,003 share no factor and i stays below 100,003, every tag gets a different
    // number: i = 1 gives 7919, i = 13 gives 2944. That keeps the games from being one text
    // repeated, which would pack into very little.
    for (int i = 0; i < 40000; ++i)
        text += "[E \"" + std::to_string(i * 7919 % 100'003) + "\"]\n1. e4 e5 2. Nf3 Nc6 1-0\n";
    for (const Packing packing : {Packing::Zstd, Packing::Gzip}) {
        const std::string packed = Packed(packing, text);
        const std::string name = packing == Packing::Zstd ? "zstd" : "gzip";
        std::string damaged = packed;
        // XOR with a value other than zero is sure to change a byte, so both bytes differ from the
        // packed data whatever they were.
        damaged[damaged.size() / 2] ^= 0x55;
        damaged[damaged.size() / 2 + 1] ^= 0x55;
        struct Case {
            std::string file, message;
        };
        // The cut keeps the first three quarters of the packed bytes and the damage sits at the
        // middle, both well behind the faulty games at the front. The message for damage is
        // matched only up to its opening parenthesis, as the detail inside may differ between the
        // packings.
        for (const Case& test :
             {Case{Write("cut." + name, packed.substr(0, packed.size() * 3 / 4)),
                   "The " + name + " data ends too soon: the file is cut short"},
              Case{Write("damaged." + name, damaged), "The " + name + " data is damaged ("}}) {
            for (const char* jobs : {"1", "4"}) {
                const ChildRun run = Check(std::string("--jobs ") + jobs + " " + test.file);
                EXPECT_EQ(run.exitStatus, 2) << test.file;
                // Only the beginning is compared: games read before the break must be reported,
                // while what the last, broken game adds is left open.
                EXPECT_TRUE(run.out.starts_with(FaultyReport)) << test.file << ": " << run.out;
                EXPECT_NE(run.err.find("tolvar-check: " + test.file + ": " + test.message),
                          std::string::npos)
                    << run.err;
                // The summary is still printed after a file that could not be read to its end.
                EXPECT_NE(run.err.find("checked "), std::string::npos) << run.err;
            }
        }
    }
}

// Every game inside the compressed data is checked; what follows it is named, and only zero
// bytes, which hold no games, leave the exit status as the games make it.
TEST_F(CheckCommand, WhatFollowsTheCompressedDataIsNamedAfterEveryGame) {
    for (const auto& [packing, name, suffix] : AllPackings) {
        const std::string packed = Packed(packing, FaultyGames), format(name);
        struct Case {
            std::string after, said;
            int status;
        };
        // The zero bytes leave status 1, which comes from the faulty games. The appended game, 21
        // bytes of plain text, is not read as a game but gives 2.
        for (const Case& test :
             {Case{std::string(1024, '\0'), "followed by 1024 zero bytes", 1},
              Case{"[Event \"x\"]\n\n1. e4 *\n",
                   "followed by 21 bytes that are not " + format + " data", 2}}) {
            // The status is part of the name, so the two cases of one packing get files of their
            // own.
            const std::string file =
                Write("after" + std::to_string(test.status) + suffix, packed + test.after);
            for (const char* jobs : {"1", "3"}) {
                const ChildRun run = Check(std::string("-q --jobs ") + jobs + " " + file);
                EXPECT_EQ(run.exitStatus, test.status) << file;
                EXPECT_EQ(run.out, FaultyReport) << file;
                // The note on the trailing bytes appears even under -q, which silences the summary
                // but not what concerns the file itself.
                EXPECT_EQ(run.err, "tolvar-check: " + file + ": The " + format + " data is " +
                                       test.said + "\n");
            }
        }
    }
}

// pzstd writes a skippable frame before each frame; bzip2 checks each block as it ends.
TEST_F(CheckCommand, PzstdFramesAreReadAndADamagedBzip2BlockGivesNoGames) {
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += "[E \"" + std::to_string(i * 7919 % 100'003) + "\"]\n1. e4 e5 2. Nf3 Nc6 1-0\n";
    // At about 36 bytes a game, the 30,000 sound games come to more than a million bytes, beyond
    // the 900,000 a bzip2 block takes at most. The faulty games added here therefore fall behind
    // the first block.
    text += FaultyGames;
    const std::string plain = Write("plain.pgn", text);
    const ChildRun expected = Check("-q " + plain);
    // Without the pzstd program only this part is left out; the bzip2 part below still runs.
    if (FindOnPath("pzstd")) {
        const ChildRun packed =
            RunChild({"pzstd", "-q", "-p", "2", plain, "-o", plain + ".zst"}, runs.Path());
        // Stops here if packing failed, since the check after it would only complain of a missing
        // or broken file.
        ASSERT_EQ(packed.exitStatus, 0) << packed.err;
        const ChildRun run = Check("-q " + plain + ".zst");
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_EQ(run.out, expected.out);
    }
    // The faulty games are at the end, in the second block.
    std::string packed = Packed(Packing::Bzip2, text + std::string(900'000, '\n'));
    for (size_t at = packed.size() * 3 / 4; at < packed.size() * 3 / 4 + 8; ++at)
        packed[at] ^= 0x21;
    const std::string damaged = Write("damaged.bz2", packed);
    // One thread and several must stop at the damaged block alike and give the same message and
    // status.
    for (const char* jobs : {"1", "3"}) {
        const ChildRun run = Check(std::string("-q --jobs ") + jobs + " " + damaged);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tolvar-check: " + damaged +
                               ": The bzip2 data is damaged (a block fails its check)\n");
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
        // Both names mean standard input, and both must appear as "-" in the report.
        for (const char* name : {"-", "/dev/stdin"}) {
            const std::string command = std::string(TOLVAR_CHECK_PATH) + " -q " + name;
            // With standard input as the only input the lines carry no prefix, just as with a
            // single file.
            const ChildRun piped =
                RunChild({"/bin/sh", "-c", "cat " + file + " | " + command}, runs.Path());
            EXPECT_EQ(piped.exitStatus, 1) << piped.err;
            EXPECT_EQ(piped.out, FaultyReport);
            // Here the input is a regular file rather than a pipe, and a second file makes the
            // prefixes appear.
            const ChildRun redirected =
                RunChild({"/bin/sh", "-c", command + " " + other + " < " + file}, runs.Path());
            EXPECT_EQ(redirected.out, prefixed + other + ": Game 1 Black's move 1 illegal\n")
                << name;
        }
    }
}

// Games whose errors stand on known lines, with tags that need escapes in each format.
const char* const PlacedGames =
    "[Event \"sound\"]\n[White \"A\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[Event \"illegal \\\"quoted\\\"\"]\n[White \"Tal, M.\"]\n"
    "[Black \"Back\\\\slash\ttab\"]\n[Date \"1960.??.??\"]\n\n"
    "1. e4 e5\n2. Ke3 1-0\n\n"
    "[Event \"no result\"]\n\n1. d4 d5\n\n"
    "[Event \"bad number\"]\n[White \"Andr\xE9\"]\n1. e4 e5 3. Nf3 1-0\n";

// Each '\n' becomes lineEnd and every other byte is copied. The single character is wrapped in a
// string because both branches of the conditional must have one type.
std::string WithLineEnds(std::string text, const std::string& lineEnd) {
    std::string converted;
    for (char c : text) converted += c == '\n' ? lineEnd : std::string(1, c);
    return converted;
}

TEST_F(CheckCommand, EachFormatPlacesTheGamesOnTheirLinesWhateverTheLineEnds) {
    // "\r\n" has to count as one line end and a lone "\r" as one too; otherwise the line numbers
    // below would differ between the rounds.
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        const std::string file = Write("placed.pgn", WithLineEnds(PlacedGames, lineEnd));
        const std::string& F = file;
        EXPECT_EQ(Check("-q " + file).out, "Game 2 White's move 2 illegal\n"
                                           "Game 3 No game result at move 1\n"
                                           "Game 4 Bad move number at move 1\n");
        EXPECT_EQ(Check("-q --format tsv " + file).out,
                  "file\tgame\tline\tmove_line\tmessage\twhite\tblack\tdate\tevent\n" + F +
                      "\t2\t6\t12\tWhite's move 2 illegal\tTal, M.\tBack\\\\slash\\ttab\t1960.??.??"
                      "\tillegal \"quoted\"\n" +
                      F + "\t3\t14\t\tNo game result at move 1\t\t\t\tno result\n" + F +
                      "\t4\t18\t20\tBad move number at move 1\tAndr\xE9\t\t\tbad number\n")
            << "line ends " << int(lineEnd.back());
        // JSON must be UTF-8, so the single byte \xE9 becomes \xC3\xA9 here, unlike in the table.
        // A missing tag or move line is null. The option is also given with an equals sign, the
        // other spelling accepted.
        EXPECT_EQ(Check("-q --format=json " + file).out,
                  "{\"file\":\"" + F +
                      "\",\"game\":2,\"line\":6,\"move_line\":12,\"message\":\"White's move 2 "
                      "illegal\",\"white\":\"Tal, M.\",\"black\":\"Back\\\\slash\\ttab\",\"date\":"
                      "\"1960.??.??\",\"event\":\"illegal \\\"quoted\\\"\"}\n"
                      "{\"file\":\"" +
                      F +
                      "\",\"game\":3,\"line\":14,\"move_line\":null,\"message\":\"No game result "
                      "at move 1\",\"white\":null,\"black\":null,\"date\":null,\"event\":\"no "
                      "result\"}\n"
                      "{\"file\":\"" +
                      F +
                      "\",\"game\":4,\"line\":18,\"move_line\":20,\"message\":\"Bad move number "
                      "at move 1\",\"white\":\"Andr\xC3\xA9\",\"black\":null,\"date\":null,"
                      "\"event\":\"bad number\"}\n")
            << "line ends " << int(lineEnd.back());
    }
}

TEST_F(CheckCommand, AGameTooLongToCheckKeepsTheLinesAfterItInPlace) {
    std::string longGame = "[Event \"long\"]\n\n";
    // Each round adds two lines on which the knights go out and back, 80 lines in all and far more
    // than the limit of 200 given below.
    for (int move = 1; move <= 40; ++move)
        longGame += std::to_string(move) + ". Nf3 Nf6\n" + std::to_string(move + 1) + ". Ng1 Ng8\n";
    const std::string file = Write("long.pgn", longGame + "*\n\n" + PlacedGames);
    const ChildRun run = Check("-q --max-game-size 200 --format tsv " + file);
    std::istringstream lines(run.out);
    std::string header, tooLong, illegal;
    std::getline(lines, header);
    std::getline(lines, tooLong);
    std::getline(lines, illegal);
    // A game beyond the limit still gets its number and its line, but its tag columns stay empty
    // although it has an Event tag.
    EXPECT_EQ(tooLong, file + "\t1\t1\t\ttoo long to check\t\t\t\t");
    // 80 lines of moves after 2 of tags, the result's line and a blank line.
    EXPECT_TRUE(illegal.starts_with(file + "\t3\t90\t96\tWhite's move 2 illegal\t")) << illegal;
}

TEST_F(CheckCommand, TheFormatsReportCompressedFilesAndTheStandardInputAlike) {
    const std::string plain = Write("placed.pgn", PlacedGames);
    const std::string packed = Write("placed.pgn.xz", Packed(Packing::Xz, PlacedGames));
    for (const char* format : {"tsv", "json"}) {
        // The report of the plain file serves as the model, with every mention of its path turned
        // into "-". The loop ends because the replacement does not contain the path.
        std::string expected =
            Check(std::string("-q --jobs 3 --format ") + format + " " + plain).out;
        for (size_t at; (at = expected.find(plain)) != std::string::npos;)
            expected.replace(at, plain.size(), "-");
        const ChildRun piped =
            RunChild({"/bin/sh", "-c",
                      std::string(TOLVAR_CHECK_PATH) + " -q --format " + format + " - < " + packed},
                     runs.Path());
        EXPECT_EQ(piped.out, expected);
    }
}

// No field of the table holds a byte that could move a terminal's cursor or forge a line.
TEST_F(CheckCommand, TheTableEscapesControlBytesAsTheTextEscapesNames) {
    // The last tag's text is split after \x0b because a hex escape takes in every hex digit that
    // follows, and the f would become part of it.
    const std::string file =
        Write("con\x1btrol.pgn", "[White \"a\x1b[2Jb\x07\"]\n[Black \"\x01\x7f\"]\n"
                                 "[Event \"v\x0b"
                                 "f\x0c\"]\n\n1. e4 e4 *\n");
    // The name as printed has a backslash and three octal digits in place of the escape byte: 0x1b
    // is 27, which is 033 in octal.
    const std::string shown = (dir() / "con\\033trol.pgn").string();
    EXPECT_EQ(Check("-q " + file).out, "Game 1 Black's move 1 illegal\n");
    // Naming the same file twice gives its record twice but the header line only once. Bytes with
    // a short C escape use it, as \a for 0x07; the others are written in octal, as \177 for 0x7f.
    EXPECT_EQ(
        Check("-q --format tsv " + file + " " + file).out,
        std::string("file\tgame\tline\tmove_line\tmessage\twhite\tblack\tdate\tevent\n") +
            (shown + "\t1\t1\t5\tBlack's move 1 illegal\ta\\033[2Jb\\a\t\\001\\177\t\tv\\vf\\f\n") +
            (shown + "\t1\t1\t5\tBlack's move 1 illegal\ta\\033[2Jb\\a\t\\001\\177\t\tv\\vf\\f\n"));
}

TEST_F(CheckCommand, SummaryAlonePrintsTheSummaryInTheFormat) {
    const std::string faulty = Write("faulty.pgn", FaultyGames);
    const std::string sound = Write("sound.pgn", "[E \"x\"]\n1. e4 *\n");
    const std::string files = " " + faulty + " " + sound;
    struct Case {
        const char* format;
        std::string before, after; // the summary, around its time
    };
    // FaultyGames brings seven games, five of them faulty, and the sound file one more: 8 games, 2
    // files, 5 faulty. The elapsed time is the one part that changes from run to run, so the text
    // is given on both sides of it.
    for (const Case& test :
         {Case{"text", "checked 8 games in 2 files, 5 with errors, ", " s\n"},
          Case{"tsv", "games\tfiles\tfaulty\tseconds\n8\t2\t5\t", "\n"},
          Case{"json", "{\"games\":8,\"files\":2,\"faulty\":5,\"seconds\":", "}\n"}}) {
        const ChildRun run = Check(std::string("--summary --format ") + test.format + files);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "");
        // These must be assertions that end the test: the substr below subtracts both lengths, and
        // on a shorter output the difference would wrap around.
        ASSERT_TRUE(run.out.starts_with(test.before)) << run.out;
        ASSERT_TRUE(run.out.ends_with(test.after)) << run.out;
        const std::string seconds = run.out.substr(
            test.before.size(), run.out.size() - test.before.size() - test.after.size());
        // A dot third from the end means two decimals, as in "0.03", the shortest form that
        // passes.
        EXPECT_TRUE(seconds.size() >= 4 && seconds[seconds.size() - 3] == '.') << seconds;
    }
}

// Variations are looked at only when asked, each bad one on a line after its game's own.
TEST_F(CheckCommand, VariationsAreReplayedOnlyWhenAsked) {
    // The third game has faults at three depths: its main line, a variation, and a variation
    // inside that one. In the fourth, 1. Ke2 replaces 1. e4, so the king meets its own pawn still
    // on e2.
    const std::string games =
        "[Event \"sound\"]\n\n1. e4 e5 2. Nf3 (2. Bc4 Nf6 (2... Bc5 3. Qh5)) 2... Nc6 *\n\n"
        "[Event \"bad variation\"]\n\n1. e4 e5 2. Nf3 (2. Ke3) 2... Nc6 *\n\n"
        "[Event \"both bad\"]\n\n1. e4 e4 (1... e5 2. Ke3 (2. Nf3 Ke6)) *\n\n"
        "[Event \"no result\"]\n\n1. e4 (1. Ke2) e5\n";
    const std::string file = Write("variations.pgn", games);
    const ChildRun plain = Check("-q " + file);
    EXPECT_EQ(plain.exitStatus, 1);
    EXPECT_EQ(plain.out, "Game 3 Black's move 1 illegal\n"
                         "Game 4 No game result at move 1\n");
    // "variation at move" gives the move where the variation branches off, and the rest names the
    // fault inside it. In game 3 the outer variation branches at move 1 but fails at White's move
    // 2. A fault in the main line does not keep the variations from being replayed.
    const std::string withVariations = "Game 2 variation at move 2: White's move 2 illegal\n"
                                       "Game 3 Black's move 1 illegal\n"
                                       "Game 3 variation at move 1: White's move 2 illegal\n"
                                       "Game 3 variation at move 2: Black's move 2 illegal\n"
                                       "Game 4 No game result at move 1\n"
                                       "Game 4 variation at move 1: White's move 1 illegal\n";
    const ChildRun checked = Check("--variations " + file);
    EXPECT_EQ(checked.exitStatus, 1);
    EXPECT_EQ(checked.out, withVariations);
    // Six lines but three games with errors: the summary counts games, not faults.
    EXPECT_NE(checked.err.find("checked 4 games in 1 file, 3 with errors"), std::string::npos)
        << checked.err;

    // Cut into many chunks, checked on many threads, the report is the same.
    std::string many, expected;
    for (int copy = 0; copy < 2000; ++copy) {
        many += games;
        std::istringstream lines(withVariations);
        for (std::string line; std::getline(lines, line);) {
            // Takes the number out of "Game 3 ..." and puts the one for this copy in its place,
            // keeping the rest of the line. Each copy has four games, so game 3 of copy 2 becomes
            // 4 * 2 + 3 = 11.
            const size_t number = line.find(' ') + 1, end = line.find(' ', number);
            expected += "Game " + std::to_string(4 * copy + std::stoi(line.substr(number))) +
                        line.substr(end) + "\n";
        }
    }
    const std::string manyFile = Write("many.pgn", many);
    EXPECT_EQ(Check("-q --variations --jobs 8 " + manyFile).out, expected);
    EXPECT_EQ(Check("-q --variations --jobs 1 " + manyFile).out, expected);

    // A file whose only faults are in variations is sound without the option.
    const std::string onlyVariations = Write("only.pgn", "[Event \"a\"]\n\n1. e4 (1. Ke2) e5 *\n");
    // The option changes the exit status as well as the report, which matters to scripts that look
    // only at the status.
    EXPECT_EQ(Check("-q " + onlyVariations).exitStatus, 0);
    EXPECT_EQ(Check("-q --variations " + onlyVariations).exitStatus, 1);

    // In a table a bad variation is a record of its own, at the line of its bad move.
    const std::string table =
        Write("table.pgn", "[White \"A\"]\n\n1. e4 e5 2. Nf3\n(2. Ke3) 2... Nc6 *\n");
    EXPECT_EQ(Check("-q --variations --format tsv " + table).out,
              "file\tgame\tline\tmove_line\tmessage\twhite\tblack\tdate\tevent\n" + table +
                  "\t1\t1\t4\tvariation at move 2: White's move 2 illegal\tA\t\t\t\n");
}

TEST_F(CheckCommand, StrictNamesWhatIsWrittenOtherwiseInEveryFormat) {
    // Every move of the main lines is legal. In game 1 the knight takes the pawn on e5, so the
    // standard text is Nxe5 and not Ne5; game 3 shortens its result to 1/2.
    const std::string file =
        Write("loose.pgn", "[White \"A\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Ne5 Nxe5 *\n\n"
                           "[White \"B\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
                           "[White \"C\"]\n\n1. e4 e5\n2. Nf3 (2. -- Nc6) 2... Nc6 1/2\n");
    const ChildRun plain = Check("-q " + file);
    EXPECT_EQ(plain.exitStatus, 0);
    EXPECT_EQ(plain.out, "");
    // The null move stands inside a variation, so it is named only because --variations is given
    // too; the table below, made without that option, leaves it out.
    const ChildRun text = Check("-q --strict --variations " + file);
    EXPECT_EQ(text.exitStatus, 1);
    EXPECT_EQ(text.out, "Game 1 Non-standard move text at move 3: Ne5 (Nxe5)\n"
                        "Game 3 Non-standard result at move 2: 1/2 (1/2-1/2)\n"
                        "Game 3 variation at move 2: Null move at move 2: --\n");
    EXPECT_EQ(Check("-q --strict --format tsv " + file).out,
              "file\tgame\tline\tmove_line\tmessage\twhite\tblack\tdate\tevent\n" + file +
                  "\t1\t1\t3\tNon-standard move text at move 3: Ne5 (Nxe5)\tA\t\t\t\n" + file +
                  "\t3\t9\t12\tNon-standard result at move 2: 1/2 (1/2-1/2)\tC\t\t\t\n");
    const std::string json = Check("-q --strict --format json " + file).out;
    EXPECT_NE(json.find("\"message\":\"Non-standard move text at move 3: Ne5 (Nxe5)\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"move_line\":12"), std::string::npos) << json;
}

TEST_F(CheckCommand, OptionsHelpVersionAndMistakes) {
    struct Case {
        const char* args;
        int status;
        const char* out; // a part of standard output
        const char* err; // a part of standard error
    };
    // The version is written out here, so this entry has to change together with the program's
    // version. Each mistake in the arguments gives 2, the same status as an unreadable file.
    const Case cases[] = {
        {"--version", 0, "Tolvar 1.52\n", ""},
        {"--help", 0, "Usage: tolvar-check", ""},
        {"--frobnicate x.pgn", 2, "", "unknown option: --frobnicate"},
        {"--jobs 0 x.pgn", 2, "", "bad number of jobs: 0"},
        {"--jobs", 2, "", "needs a number"},
        {"--format xml x.pgn", 2, "", "unknown format: xml (text, tsv or json)"},
        {"--format", 2, "", "needs a format"},
        {"", 2, "", "no file given"},
    };
    for (const Case& test : cases) {
        const ChildRun run = Check(test.args);
        EXPECT_EQ(run.exitStatus, test.status) << test.args;
        // Only a part of each output is looked for, so the rest of the help text can change
        // freely.
        EXPECT_NE(run.out.find(test.out), std::string::npos) << test.args << ": " << run.out;
        EXPECT_NE(run.err.find(test.err), std::string::npos) << test.args << ": " << run.err;
    }
}

// Takes Write and Check from the fixture and adds the collection of files as the parameter, so the
// test below runs once for each.
class RealCollections : public CheckCommand, public testing::WithParamInterface<Corpus> {};

TEST_P(RealCollections, HaveNoFaultyGame) {
    std::string files;
    // All the files go to one run, joined by blanks that Check splits again, so none of the paths
    // may contain a blank.
    for (const fs::path& file : PgnFiles(GetParam())) files += " " + file.string();
    // Skipped rather than failed where the collection is not there, with the reason in the test's
    // output. Running on would call the program without a file, which is an error of its own.
    if (files.empty()) GTEST_SKIP() << WhyNoFiles(GetParam());
    const ChildRun run = Check("-q" + files);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

// The last argument names each instance after its collection instead of a bare index. GoogleTest
// requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CheckCommand, RealCollections, testing::Values(SmallCorpus(), BigCorpus()),
                         [](const auto& info) { return info.param.name; });

} // namespace
