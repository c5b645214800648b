// tolvar-check's own troubles: a report it cannot write, threads or memory it cannot get, a
// game too long to hold, names that hold control characters, and pipes whose writer comes late
// or stays after a Ctrl-Z. None of them may pass for a clean or a faulty file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "child_process.h"
#include "compress.h"
#include "hostile_inputs.h"
#include "input_writer.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Games 1 and 3 are faulty and game 2 is sound. Black's pawn cannot get from e7 to e4, and White's
// king would need two steps from e1 to e3.
const std::string Faulty = "[Event \"a\"]\n\n1. e4 e4 *\n\n[Event \"b\"]\n\n1. e4 e5 *\n\n"
                           "[Event \"c\"]\n\n1. e4 e5 2. Ke3 *\n";
// The lines for a single file. When several files are checked, each line has its file's name in
// front.
const std::string FaultyReport = "Game 1 Black's move 1 illegal\nGame 3 White's move 2 illegal\n";

// A folder that nobody may enter too, for the runs that give up root.
struct OpenFolder : TempDir {
    OpenFolder() { chmod(Path().c_str(), 0755); }
};

// The shell takes the first argument after the script as $0, here the checker, and the rest as $@.
// The scripts quote both, so names with spaces stay whole, and use exec, so the exit status comes
// from the checker and not from a shell around it.
ChildRun CheckThroughShell(const std::string& script, const std::vector<std::string>& args,
                           const fs::path& scratch) {
    std::vector<std::string> argv{"sh", "-c", script, TOLVAR_CHECK_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild(argv, scratch);
}

TEST(CheckerReport, ThatCannotBeWrittenIsNamedWithExitTwo) {
    TempDir dir;
    const std::string file = dir.Write("faulty.pgn", Faulty);
    struct Case {
        const char* name;
        const char* script;
        const char* reason;
    };
    // Writing to /dev/full always fails for want of space, and >&- starts the checker with no
    // standard output at all.
    const Case cases[] = {
        {"a full disk", "exec \"$0\" \"$@\" > /dev/full", "No space left on device"},
        {"a closed output", "exec \"$0\" \"$@\" >&-", "Bad file descriptor"},
    };
    for (const Case& test : cases) {
        for (const char* jobs : {"1", "3"}) {
            const ChildRun run =
                CheckThroughShell(test.script, {"-q", "-j", jobs, file}, dir.Path());
            // The file is faulty, which alone would give 1. A lost report has to outrank that,
            // with one job as with several.
            EXPECT_EQ(run.exitStatus, 2) << test.name << ", " << run.Outcome();
            EXPECT_EQ(run.err,
                      std::string("tolvar-check: cannot write the report: ") + test.reason + "\n")
                << test.name;
        }
    }
    const ChildRun help =
        CheckThroughShell("exec \"$0\" \"$@\" > /dev/full", {"--help"}, dir.Path());
    EXPECT_EQ(help.exitStatus, 2);
    // With nothing to report, nothing is lost.
    const std::string sound = dir.Write("sound.pgn", "[Event \"a\"]\n\n1. e4 e5 *\n");
    // A sound file prints nothing under -q, so the closed output is never needed.
    EXPECT_EQ(CheckThroughShell("exec \"$0\" \"$@\" >&-", {"-q", sound}, dir.Path()).exitStatus, 0);
}

TEST(CheckerThreads, ThatCannotStartLeaveTheWorkToTheOnesThatRun) {
    if (!FindOnPath("prlimit")) GTEST_SKIP() << "no prlimit";
    OpenFolder dir;
    std::string games;
    // 6000 games with two faults in every three give 4000 report lines, so work lost or put in the
    // wrong order by the threads would show.
    for (int i = 0; i < 2000; ++i) games += Faulty;
    const std::string file = dir.Write("many.pgn", games);
    // The run with one job gives the report that the crippled run has to match byte for byte.
    const ChildRun alone = RunChild({TOLVAR_CHECK_PATH, "-q", "-j", "1", file}, dir.Path());
    ASSERT_EQ(alone.exitStatus, 1);
    // One process and no thread more for the user, which root is not held to. The leak
    // checker would need a thread of its own at exit.
    const ChildRun run = RunChild(
        WithSanitizerOptions({"prlimit", "--nproc=1", TOLVAR_CHECK_PATH, "-q", "-j", "8", file},
                             "detect_leaks=0"),
        dir.Path(), {.dropPrivileges = true});
    // Without the right to become another user, or to run the program as that user, the limit
    // proves nothing, so the test is skipped and not failed.
    if (run.exitStatus == CouldNotDropPrivileges || run.exitStatus == CouldNotExec)
        GTEST_SKIP() << "cannot run as nobody: " << run.Outcome();
    EXPECT_EQ(run.exitStatus, 1) << run.Outcome() << " " << run.err;
    EXPECT_EQ(run.out, alone.out);
    EXPECT_EQ(run.err, "");
}

// A report read from a pipe, little by little, and the signal sent in the middle of it.
struct InterruptedRun {
    // Stays -1 when the program could not be started, or was killed by the signal instead of
    // leaving by itself.
    int exitStatus = -1;
    std::string out;
};

// Reads the program's output through a pipe, sends the signal once when bytesFirst bytes have
// come, and then reads on to the end. A pipe holds only so much, so a program with a long report
// cannot run far ahead of the reader and finish before the signal.
InterruptedRun InterruptAfter(const std::vector<std::string>& args, size_t bytesFirst, int signal) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order given: the copy onto standard output must come
    // before its source is closed.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // posix_spawn wants pointers to non-const characters but leaves the strings alone. They point
    // into args, which outlives the call, and the list has to end with a null pointer.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // As long as this process held the writing end too, read would never report the end of the
    // output.
    close(ends[1]);
    InterruptedRun run;
    char buffer[4096];
    bool signalled = false;
    // Ends at the end of the output or on an error, and is not entered when the program did not
    // start.
    for (ssize_t got; spawned == 0 && (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<size_t>(got));
        // A read brings at most 4096 bytes, so with a bound of 100,000 the signal goes out before
        // 104,096 bytes have been taken.
        if (!signalled && run.out.size() >= bytesFirst) {
            kill(child, signal);
            signalled = true;
        }
    }
    close(ends[0]);
    int status = 0;
    // Waiting also clears the ended child away. No shell stands between, so a status of 128 plus
    // the signal can come only from a checker that caught the signal and then left by itself.
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    return run;
}

TEST(CheckerSignals, EndTheReportAtALineEndWithALastLineSayingSo) {
    TempDir dir;
    std::string games;
    for (int i = 0; i < 20000; ++i) games += Faulty;
    const std::string file = dir.Write("many.pgn", games);
    const ChildRun whole = RunChild({TOLVAR_CHECK_PATH, "-q", file}, dir.Path());
    // The report must be far longer than the 100,000 bytes read first and what the pipe holds
    // besides, or the checker could be done before the signal reaches it.
    ASSERT_GT(whole.out.size(), size_t{500'000});
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const char* jobs : {"1", "4"}) {
            const InterruptedRun run =
                InterruptAfter({TOLVAR_CHECK_PATH, "-q", "-j", jobs, file}, 100'000, signal);
            // 130 for SIGINT, which is 2, and 143 for SIGTERM, which is 15.
            EXPECT_EQ(run.exitStatus, 128 + signal) << jobs << " jobs";
            ASSERT_TRUE(run.out.ends_with("\ninterrupted\n")) << run.out.size() << " bytes";
            // Cuts off the 12 characters of "interrupted" and its newline. The newline before them
            // stays, as it ends the last line of the report.
            const std::string report = run.out.substr(0, run.out.size() - 12);
            EXPECT_LT(report.size(), whole.out.size());
            // What came out has to be an unbroken beginning of the full report, even when four
            // threads share the work.
            EXPECT_TRUE(whole.out.starts_with(report)) << jobs << " jobs";
        }
    }
    const InterruptedRun json =
        InterruptAfter({TOLVAR_CHECK_PATH, "-q", "--format", "json", file}, 100'000, SIGINT);
    EXPECT_EQ(json.exitStatus, 130);
    EXPECT_TRUE(json.out.ends_with("}\n{\"interrupted\":true}\n"));
}

// A game too big for the memory left is named, and the files around it are checked.
TEST(CheckerMemory, ThatRunsOutForAFileNamesItAndChecksTheOthers) {
    if (SanitizedRun()) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
    if (!FindOnPath("prlimit")) GTEST_SKIP() << "no prlimit";
    TempDir dir;
    const std::string before = dir.Write("before.pgn", Faulty);
    const std::string big = (dir.Path() / "big.pgn").string();
    InputWriter writer(big);
    writer << "[Event \"big\"]\n\n1. e4 {";
    // A comment of 160 MiB under a limit of 256 MiB: two copies would take 320 and cannot fit. The
    // game size limit is raised to 1G below, so that it is the memory that gives out and not that
    // limit.
    writer.Fill('x', size_t{160} << 20);
    writer << "} e5 *\n";
    writer.Close();
    const std::string after = dir.Write("after.pgn", Faulty);
    for (const char* jobs : {"1", "4"}) {
        const ChildRun run =
            RunChild({"prlimit", "--as=" + std::to_string(size_t{256} << 20), TOLVAR_CHECK_PATH,
                      "-q", "-j", jobs, "--max-game-size", "1G", before, big, after},
                     dir.Path());
        // The faulty games alone would give 1; a file that could not be checked makes it 2.
        EXPECT_EQ(run.exitStatus, 2) << run.Outcome();
        std::string expected;
        // The files on both sides of the big one must be reported in full and in the order given.
        for (const std::string& file : {before, after}) {
            for (const char* line :
                 {"Game 1 Black's move 1 illegal\n", "Game 3 White's move 2 illegal\n"})
                expected += file + ": " + line;
        }
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "tolvar-check: " + big + ": out of memory\n");
    }
}

// However little address space the process may use, the threads that fit give the report of
// one thread, plain or compressed, every time.
TEST(CheckerMemory, AnAddressSpaceLimitGivesTheReportOfNoLimit) {
    if (SanitizedRun()) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
    if (!FindOnPath("prlimit")) GTEST_SKIP() << "no prlimit";
    TempDir dir;
    std::string games;
    for (int i = 0; i < 20000; ++i) games += Faulty;
    const std::string plain = dir.Write("many.pgn", games);
    const std::string packed = dir.Write("many.pgn.zst", Packed(Packing::Zstd, games));
    const ChildRun unlimited = RunChild({TOLVAR_CHECK_PATH, "-q", plain}, dir.Path());
    ASSERT_EQ(unlimited.exitStatus, 1);
    // The shift stays within an int: 400 << 20 is 419,430,400.
    for (const int megabytes : {80, 200, 400}) {
        for (const std::string& file : {plain, packed}) {
            // How many threads find room can differ from run to run, so each case runs twice.
            for (int round = 0; round < 2; ++round) {
                const ChildRun run = RunChild({"prlimit", "--as=" + std::to_string(megabytes << 20),
                                               TOLVAR_CHECK_PATH, "-q", "-j", "15", file},
                                              dir.Path());
                EXPECT_EQ(run.exitStatus, 1) << megabytes << " MB, " << run.Outcome();
                // Compared as a plain truth, so a failure does not print both long reports.
                EXPECT_TRUE(run.out == unlimited.out) << megabytes << " MB, " << file;
                EXPECT_EQ(run.err, "");
            }
        }
    }
}

TEST(CheckerMemory, AGameIsHeldOnceBesideTheCheckersCopy) {
    if (SanitizedRun()) GTEST_SKIP() << "the sanitizer keeps freed blocks aside";
    TempDir dir;
    // The bound below is 2 * 96 + 64 = 256 MiB. A third copy of the comment would need 288 MiB for
    // the copies alone and break it.
    const size_t comment = size_t{96} << 20;
    const std::string file = (dir.Path() / "comment.pgn").string();
    InputWriter writer(file);
    writer << "[Event \"long\"]\n\n1. e4 {";
    writer.Fill('x', comment);
    writer << "} e5 *\n[Event \"next\"]\n\n1. e4 e4 *\n";
    writer.Close();
    for (const char* jobs : {"1", "4"}) {
        const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "-q", "-j", jobs, file}, dir.Path());
        // Exit 1 comes from the short game after the comment, which also shows that reading found
        // its place again behind it.
        EXPECT_EQ(run.exitStatus, 1) << run.Outcome();
        EXPECT_EQ(run.out, "Game 2 Black's move 1 illegal\n");
        // The game's text and the replay's copy of its movetext, besides the program.
        EXPECT_LT(static_cast<size_t>(run.peakRssKb) * 1024, 2 * comment + (size_t{64} << 20))
            << "with " << jobs << " jobs";
    }
}

TEST(CheckerMemory, AGameOverTheLimitCostsNoMoreThanTheLimit) {
    if (SanitizedRun()) GTEST_SKIP() << "the sanitizer keeps freed blocks aside";
    TempDir dir;
    const std::string file = (dir.Path() / "comment.pgn").string();
    InputWriter writer(file);
    writer << "[Event \"long\"]\n\n1. e4 {";
    writer.Fill('x', size_t{128} << 20);
    writer << "} e5 *\n[Event \"next\"]\n\n1. e4 e4 *\n";
    writer.Close();
    for (const char* jobs : {"1", "4"}) {
        const ChildRun run = RunChild(
            {TOLVAR_CHECK_PATH, "-q", "-j", jobs, "--max-game-size", "16M", file}, dir.Path());
        // The long game is given up but still counted, so the next one is game 2 and is checked as
        // usual.
        EXPECT_EQ(run.out, "Game 1 too long to check\nGame 2 Black's move 1 illegal\n");
        // The game alone is 128 MiB, so a checker that stays under 96 MiB cannot have held it
        // whole.
        EXPECT_LT(static_cast<size_t>(run.peakRssKb) * 1024, size_t{96} << 20)
            << "with " << jobs << " jobs";
    }
}

TEST(CheckerMemory, AGameLongerThanTheLimitIsReportedOnItsOwn) {
    TempDir dir;
    // The comment of 5000 characters puts game 2 over 4K, which is 4096 bytes, and under 6k, which
    // is 6144.
    const std::string file = dir.Write(
        "long.pgn", "[Event \"a\"]\n\n1. e4 e5 *\n\n[Event \"b\"]\n\n1. e4 {" +
                        std::string(5000, 'x') + "} e5 *\n\n[Event \"c\"]\n\n1. e4 e4 *\n");
    for (const char* jobs : {"1", "3"}) {
        const ChildRun run =
            RunChild({TOLVAR_CHECK_PATH, "-q", "-j", jobs, "--max-game-size=4K", file}, dir.Path());
        EXPECT_EQ(run.exitStatus, 1) << run.Outcome() << " " << run.err;
        EXPECT_EQ(run.out, "Game 2 too long to check\nGame 3 Black's move 1 illegal\n");
    }
    // The same file with room enough: game 2 is now checked and found sound. The size is given as
    // an argument of its own and with a small k, where the runs above join it with = and use a
    // capital.
    const ChildRun fits =
        RunChild({TOLVAR_CHECK_PATH, "-q", "--max-game-size", "6k", file}, dir.Path());
    EXPECT_EQ(fits.out, "Game 3 Black's move 1 illegal\n");
    // Zero, an unknown unit, no number, a negative number, and one too big for 64 bits even before
    // its unit is applied.
    for (const char* bad : {"0", "1T", "x", "-5", "99999999999999999999G"}) {
        const ChildRun run =
            RunChild({TOLVAR_CHECK_PATH, "--max-game-size", bad, file}, dir.Path());
        EXPECT_EQ(run.exitStatus, 2) << bad;
        EXPECT_TRUE(run.err.starts_with(std::string("tolvar-check: bad game size: ") + bad + "\n"))
            << run.err;
    }
}

TEST(CheckerNames, WithControlCharactersAreEscaped) {
    TempDir dir;
    // Printed as it is, the newline in this name would start a line that looks like a report on a
    // game 9.
    const std::string forged = dir.Write("x\nGame 9 forged\t\x1b[0m\\.pgn", Faulty);
    const std::string plain = dir.Write("plain.pgn", Faulty);
    // Newline and tab become \n and \t, the escape byte 0x1b becomes octal \033, and the backslash
    // is doubled so that it cannot be taken for the start of an escape.
    const std::string shown = (dir.Path() / "x\\nGame 9 forged\\t\\033[0m\\\\.pgn").string();
    const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "-q", forged, plain}, dir.Path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, shown + ": Game 1 Black's move 1 illegal\n" + shown +
                           ": Game 3 White's move 2 illegal\n" + plain +
                           ": Game 1 Black's move 1 illegal\n" + plain +
                           ": Game 3 White's move 2 illegal\n");
    // Names in error messages are escaped as well, here a carriage return.
    const ChildRun missing =
        RunChild({TOLVAR_CHECK_PATH, "-q", (dir.Path() / "gone\r.pgn").string()}, dir.Path());
    EXPECT_EQ(missing.err, "tolvar-check: " + (dir.Path() / "gone\\r.pgn").string() +
                               ": No such file or directory\n");
}

// Writes to a named pipe from a thread, as another program would.
class PipeWriter {
  public:
    PipeWriter(const fs::path& pipe, std::string bytes, std::chrono::milliseconds delay)
        : thread([this, pipe, bytes = std::move(bytes), delay] {
              std::this_thread::sleep_for(delay);
              // Waits until the checker opens the pipe for reading. A test therefore needs a
              // reader before its writer goes out of scope, or the join would not return.
              const int fd = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
              if (fd < 0) return;
              // A write may take only part of the bytes, so it goes on from where the last one
              // stopped.
              for (size_t at = 0; at < bytes.size();) {
                  const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
                  if (put <= 0) break;
                  at += static_cast<size_t>(put);
              }
              // Keeps the pipe open after the last byte, so the reader sees no end of file before
              // Close.
              release.get_future().wait();
              close(fd);
          }) {}
    // Closes the pipe; until then the writer stays.
    void Close() {
        // Setting a promise twice throws, and the destructor calls Close again after a test has
        // done so.
        if (!closed) release.set_value();
        closed = true;
    }
    ~PipeWriter() {
        // The thread has to be released first, or the join would wait for it for ever.
        Close();
        thread.join();
    }

  private:
    std::promise<void> release;
    bool closed = false;
    // Declared last, because the thread starts as soon as it is built and uses release, which must
    // exist by then.
    std::thread thread;
};

TEST(CheckerPipes, AWriterThatComesLateIsWaitedFor) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "pipe.pgn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    for (const char* jobs : {"1", "3"}) {
        // The checker starts with no writer at the pipe. The bytes come after 700 ms and the end
        // of the file some 500 ms later, so both waits are tried.
        PipeWriter writer(pipe, Faulty, std::chrono::milliseconds(700));
        std::thread closer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            writer.Close();
        });
        const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "-q", "-j", jobs, pipe.string()},
                                      dir.Path(), {.deadline = std::chrono::seconds(20)});
        // Joined before the first ASSERT, which may leave the test: destroying a thread that is
        // not joined ends the program, and this one still refers to the writer.
        closer.join();
        ASSERT_TRUE(run.finished) << run.Outcome();
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, FaultyReport);
    }
    // A writer that writes nothing makes an empty file.
    PipeWriter silent(pipe, "", std::chrono::milliseconds(300));
    // Released before its thread has opened the pipe, so it opens, writes nothing and closes at
    // once.
    silent.Close();
    const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "-q", pipe.string()}, dir.Path(),
                                  {.deadline = std::chrono::seconds(20)});
    ASSERT_TRUE(run.finished) << run.Outcome();
    EXPECT_EQ(run.err, "tolvar-check: " + pipe.string() + ": no games in the file\n");
}

TEST(CheckerPipes, ACtrlZEndsTheReadingThoughTheWriterStays) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "pipe.pgn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // The game behind the Ctrl-Z is faulty on purpose: a checker that read past it would report a
    // game 4.
    for (const char* jobs : {"1", "3"}) {
        // The writer keeps the pipe open until the check has ended.
        PipeWriter writer(pipe, Faulty + "\x1a[Event \"after\"]\n\n1. e4 e4 *\n",
                          std::chrono::milliseconds(0));
        // The writer lets go only after this call, so a checker that waited for the end of the
        // file would hang; the deadline turns that into a failed test.
        const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "-q", "-j", jobs, pipe.string()},
                                      dir.Path(), {.deadline = std::chrono::seconds(10)});
        writer.Close();
        ASSERT_TRUE(run.finished) << run.Outcome() << " with " << jobs << " jobs";
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, FaultyReport);
    }
}

} // namespace
