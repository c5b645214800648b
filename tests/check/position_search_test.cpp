// tolvar-check --position: the games that reach a position, in each format, in variations,
// with the exit statuses and the error for a FEN that gives no position.
#include <gtest/gtest.h>

#include "child_process.h"
#include "temp_dir.h"

#include <string>
#include <vector>

namespace {

// Runs the checker as a child process over one small PGN file and compares its exit status,
// standard output and standard error. The fixture writes that file for each test and puts the
// program's path before the test's arguments. Games 1 and 2 reach this position at half-move 5 by
// different orders of moves, game 3 only inside a variation and game 4 not at all; the expected
// results rest on that.
const std::string AfterThreeD4 = "rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq -";

const char* const Games =
    "[Event \"Open Sicilian\"]\n[White \"A\"]\n[Black \"B\"]\n[Date \"2020.01.01\"]\n"
    "[Result \"1-0\"]\n\n1. e4 c5 2. Nf3 d6 3. d4 cxd4 1-0\n\n"
    "[Event \"By another order\"]\n[White \"C, \\\"the\\\" \\\\ one\"]\n[Black \"D\"]\n"
    "[Result \"*\"]\n\n1. Nf3 c5 2. e4 d6 3. d4 *\n\n"
    "[Event \"In a variation\"]\n[White \"E\"]\n[Black \"F\"]\n[Result \"*\"]\n\n"
    "1. e4 c5 2. Nf3 (2. Nc3) 2... Nc6 (2... d6 3. d4 cxd4) 3. d4 *\n\n"
    "[Event \"Elsewhere\"]\n[White \"G\"]\n[Black \"H\"]\n\n1. d4 d5 *\n";

class PositionSearch : public ::testing::Test {
  protected:
    // Taken by value, so that putting the program's path in front leaves the caller's list as it
    // was.
    ChildRun Search(std::vector<std::string> args) {
        args.insert(args.begin(), TOLVAR_CHECK_PATH);
        return RunChild(args, runs.Path());
    }
    TempDir files, runs;
    // Has to stay declared after files: members are initialised in order of declaration, and this
    // one writes through it.
    const std::string file = files.Write("games.pgn", Games);
};

TEST_F(PositionSearch, ListsTheGamesThatReachItAsText) {
    const ChildRun run = Search({"--position", AfterThreeD4, file});
    EXPECT_EQ(run.exitStatus, 0);
    // The PGN escapes are undone in the name, and a missing date becomes "?". Game 3 is absent
    // because variations are not searched unless asked for.
    EXPECT_EQ(run.out, "Game 1 half-move 5: A - B 1-0 2020.01.01 (line 1)\n"
                       "Game 2 half-move 5: C, \"the\" \\ one - D * ? (line 9)\n");
    EXPECT_NE(run.err.find("2 of 4 games reach the position"), std::string::npos) << run.err;
}

TEST_F(PositionSearch, WritesTablesAndRecordsAndLooksIntoVariationsWhenAsked) {
    ChildRun run =
        Search({"--position", AfterThreeD4, "--format", "tsv", "-q", "--variations", file});
    EXPECT_EQ(run.exitStatus, 0);
    // Here the backslash is doubled while the quotes stay bare, and a missing date leaves its
    // field empty. Game 3 is now listed, with 1 in the last column.
    EXPECT_EQ(run.out, "file\tgame\thalf_move\twhite\tblack\tresult\tdate\tline\tin_variation\n" +
                           file + "\t1\t5\tA\tB\t1-0\t2020.01.01\t1\t0\n" + file +
                           "\t2\t5\tC, \"the\" \\\\ one\tD\t*\t\t9\t0\n" + file +
                           "\t3\t5\tE\tF\t*\t\t16\t1\n");
    EXPECT_EQ(run.err, "");

    // Each file's games, file after file.
    run = Search({"--position=" + AfterThreeD4, "--format=json", "-q", file, file});
    EXPECT_EQ(run.exitStatus, 0);
    // One object a line, with quotes and backslash both escaped and a missing date as null. The
    // file is given twice, so the same records come twice, with game numbers starting again at 1.
    const std::string records =
        "{\"file\":\"" + file +
        "\",\"game\":1,\"half_move\":5,\"white\":\"A\",\"black\":\"B\",\"result\":\"1-0\","
        "\"date\":\"2020.01.01\",\"line\":1,\"in_variation\":0}\n"
        "{\"file\":\"" +
        file +
        "\",\"game\":2,\"half_move\":5,\"white\":\"C, \\\"the\\\" \\\\ one\",\"black\":\"D\","
        "\"result\":\"*\",\"date\":null,\"line\":9,\"in_variation\":0}\n";
    EXPECT_EQ(run.out, records + records);
}

TEST_F(PositionSearch, ExitStatusSaysWhetherAnyGameWasFound) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err; // a part of the standard error
    };
    const std::string missing = files.Path() / "missing.pgn";
    // Status 0 is for a game found, 1 for none and 2 for an error, which outranks a find: the case
    // with the missing file gives 2 although games 1 and 2 match. In the last case the option
    // takes the path as its value, which leaves no file.
    const Case cases[] = {
        {{"--position", "8/8/8/4k3/8/8/8/4K2R w K -", file}, 1, "0 of 4 games"},
        {{"--position", "8/8/8/4k3/8/8/8/4K2R w K - 0 1", "-q", file}, 1, ""},
        {{"--position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", file},
         2,
         "not a position: \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq\": not four or six "
         "fields"},
        {{"--position", "8/8/8/8/8/8/8/8 w - -", file}, 2, "not one king a side"},
        {{"--position", "hello", file}, 2, "not a position"},
        {{"--position", AfterThreeD4, "-q", missing, file}, 2, "missing.pgn"},
        {{"--position", file}, 2, "no file given"},
    };
    for (const Case& c : cases) {
        const ChildRun run = Search(c.args);
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Of the readable file the games are listed all the same.
        if (c.status == 2 && c.args.size() < 5) {
            EXPECT_EQ(run.out, "");
        }
    }
}

} // namespace
