// Huge, broken and binary files through the library and through tolvar-check, each in a
// process of its own: no crash, no hang, memory in proportion to the file, nothing lost and
// the same report from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "child_process.h"
#include "hostile_inputs.h"
#include "temp_dir.h"

namespace {

// The library holds the whole file and copies a game for its conversions and its replay, so
// a few times the file is expected; much more means memory that outgrows the input. The
// constant covers the program itself and the pages it starts with as a fork of this process,
// and under the sanitizer its shadow memory and the freed blocks that it keeps aside.
constexpr uint64_t MemoryFactor = 8;
uint64_t MemoryBoundKb(uint64_t fileSize) {
    const uint64_t constantKb = SanitizedRun() ? 128 * 1024 : 64 * 1024;
    return MemoryFactor * fileSize / 1024 + constantKb;
}

// The sanitizer keeps up to 256 MB of freed blocks aside to catch their use; a small
// quarantine keeps that from counting as the program's memory.
ChildRun RunMeasured(std::vector<std::string> argv, const std::filesystem::path& scratch) {
    return RunChild(WithSanitizerOptions(std::move(argv), "quarantine_size_mb=16"), scratch);
}

::testing::AssertionResult Survived(const ChildRun& run, uint64_t fileSize, int status) {
    const uint64_t boundKb = MemoryBoundKb(fileSize);
    if (run.finished && run.signal == 0 && run.exitStatus == status &&
        static_cast<uint64_t>(run.peakRssKb) <= boundKb)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << run.Outcome() << " (wanted exit " << status << "), peak " << run.peakRssKb
           << " kB of at most " << boundKb << " kB for a file of " << fileSize
           << " bytes; stderr: " << run.err.substr(0, 2000);
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LibraryReport {
    int64_t games = -1;
    uint64_t held = 0;
    std::string faulty; // one line per faulty game
    // The same with a line for each faulty variation after its game's.
    std::string withVariations;
    int64_t FaultyGames() const { return std::count(faulty.begin(), faulty.end(), '\n'); }
};

LibraryReport ParseLibraryReport(const std::string& text) {
    LibraryReport report;
    std::istringstream in(text);
    std::string word;
    in >> word >> report.games >> word >> report.held;
    in.ignore(1);
    const std::string rest(std::istreambuf_iterator<char>(in), {});
    const size_t separator = rest.starts_with("variations\n") ? 0 : rest.find("\nvariations\n");
    if (separator == std::string::npos) return report;
    const size_t lines = separator == 0 ? 0 : separator + 1;
    report.faulty = rest.substr(0, lines);
    report.withVariations = rest.substr(lines + std::string("variations\n").size());
    return report;
}

std::string SummaryStart(int64_t games, int64_t faulty) {
    return "checked " + std::to_string(games) + (games == 1 ? " game" : " games") + " in 1 file, " +
           std::to_string(faulty) + " with errors, ";
}

class HostileInputTest : public ::testing::TestWithParam<HostileInput> {
  protected:
    TempDir dir;
};

TEST_P(HostileInputTest, LibraryAndCheckerSurviveAndAgree) {
    const HostileFile input = GetParam().write(dir.Path() / "hostile.pgn");
    const uint64_t size = input.file.size;
    const std::filesystem::path reportPath = dir.Path() / "library.report";

    const ChildRun library =
        RunMeasured({TOLVAR_HOSTILE_DRIVER, input.file.path, reportPath.string()}, dir.Path());
    ASSERT_TRUE(Survived(library, size, 0)) << "library";
    const LibraryReport report = ParseLibraryReport(ReadWhole(reportPath));
    EXPECT_EQ(report.held, input.HeldCharacters()) << "characters lost in the load";
    if (input.games) {
        EXPECT_EQ(report.games, *input.games);
    }
    if (input.report) {
        EXPECT_EQ(report.faulty, *input.report);
    }

    // Two threads, as on the smallest machine that runs this, through the checker's batches.
    const ChildRun checker =
        RunMeasured({TOLVAR_CHECK_PATH, "--jobs", "2", input.file.path}, dir.Path());
    // A file without games is no sound file either.
    ASSERT_TRUE(Survived(checker, size, report.faulty.empty() && report.games > 0 ? 0 : 1))
        << "tolvar-check";
    EXPECT_EQ(checker.out, report.faulty);
    const std::string noGames =
        report.games == 0
            ? "tolvar-check: " + std::string(input.file.path) + ": no games in the file\n"
            : "";
    EXPECT_TRUE(checker.err.starts_with(noGames + SummaryStart(report.games, report.FaultyGames())))
        << checker.err;

    const ChildRun variations = RunMeasured(
        {TOLVAR_CHECK_PATH, "--jobs", "2", "--quiet", "--variations", input.file.path}, dir.Path());
    ASSERT_TRUE(
        Survived(variations, size, report.withVariations.empty() && report.games > 0 ? 0 : 1))
        << "tolvar-check --variations";
    EXPECT_EQ(variations.out, report.withVariations);
}

std::string InputName(const ::testing::TestParamInfo<HostileInput>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileInputTest, ::testing::ValuesIn(HostileInputs()), InputName);

struct UnreadableCase {
    const char* name;
    std::string (*make)(const TempDir& dir);
    const char* reason;
};

void PrintTo(const UnreadableCase& test, std::ostream* out) {
    *out << test.name;
}

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {
  protected:
    TempDir dir;
};

TEST_P(UnreadableFileTest, CheckerNamesTheFileAndTheReason) {
    const std::string path = GetParam().make(dir);
    const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "--quiet", path}, dir.Path());
    ASSERT_TRUE(Survived(run, 0, 2));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tolvar-check: " + path + ": " + GetParam().reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableFileTest,
    ::testing::Values(UnreadableCase{"Directory",
                                     [](const TempDir& dir) { return dir.Path().string(); },
                                     "Is a directory"},
                      // A device that never ends would keep a reader busy forever.
                      UnreadableCase{"EndlessDevice",
                                     [](const TempDir&) { return std::string("/dev/zero"); },
                                     "Not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableFile, CheckerNamesAFileWithoutReadPermission) {
    TempDir dir;
    const std::filesystem::path path = dir.Path() / "secret.pgn";
    std::ofstream(path) << "[Event \"x\"]\n\n1. e4 *\n";
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Root reads whatever the permission bits say, so the check runs as nobody then, which
    // needs a way into the directory.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "--quiet", path.string()}, dir.Path(),
                                  {.dropPrivileges = true});
    if (run.exitStatus == CouldNotDropPrivileges || run.exitStatus == CouldNotExec)
        GTEST_SKIP() << "running as root, and cannot run tolvar-check as nobody: " << run.Outcome();
    ASSERT_TRUE(Survived(run, 0, 2));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tolvar-check: " + path.string() + ": Permission denied\n");
}

} // namespace
