// tolvar-check: Find Errors from the command line.
#include "file_check.h"
#include "filereader.h"
#include "options.h"
#include "progress.h"
#include "tolvar_version.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int StatusClean = 0, StatusFaulty = 1, StatusTrouble = 2;

uint64_t FileSize(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
               ? static_cast<uint64_t>(status.st_size)
               : 0;
}

} // namespace

int main(int argc, char** argv) {
    CheckOptions options;
    const std::string problem = ParseCheckOptions({argv + 1, argv + argc}, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "tolvar-check: %s\n%s", problem.c_str(), CheckUsage);
        return StatusTrouble;
    }
    if (options.help) {
        std::fputs(CheckUsage, stdout);
        return StatusClean;
    }
    if (options.version) {
        std::puts(ProgramTitle);
        return StatusClean;
    }

    const int jobs = options.jobs > 0
                         ? options.jobs
                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const bool prefixPaths = options.files.size() > 1;
    ProgressLine progress(stderr, !options.quiet && isatty(STDERR_FILENO));
    const auto start = ProgressLine::Clock::now();
    int64_t games = 0, faulty = 0;
    bool unreadable = false;
    bool gameless = false;

    for (const std::string& path : options.files) {
        const std::string name = IsStandardInput(path) ? "-" : path;
        FileCheckOptions check;
        check.jobs = jobs;
        check.report = [&](int64_t game, const std::string& message) {
            progress.Clear();
            std::printf("%s%sGame %lld %s\n", prefixPaths ? name.c_str() : "",
                        prefixPaths ? ": " : "", static_cast<long long>(game), message.c_str());
        };
        check.progress = [&](const FileCheckProgress& now) {
            progress.Update(now.gamesChecked, now.bytesRead);
        };
        progress.StartFile(name, FileSize(path));
        const FileCheckResult result = CheckFile(path, check);
        progress.Clear();
        games += result.games;
        faulty += result.faulty;
        if (!result.readable) {
            std::fflush(stdout);
            std::fprintf(stderr, "tolvar-check: %s: %s\n", name.c_str(), result.readError.c_str());
            unreadable = true;
        } else if (result.games == 0) {
            std::fflush(stdout);
            std::fprintf(stderr, "tolvar-check: %s: no games in the file\n", path.c_str());
            gameless = true;
        }
    }
    std::fflush(stdout);
    if (!options.quiet) {
        const double seconds =
            std::chrono::duration<double>(ProgressLine::Clock::now() - start).count();
        std::fprintf(
            stderr, "%s\n",
            SummaryLine(games, static_cast<int>(options.files.size()), faulty, seconds).c_str());
    }
    if (unreadable) return StatusTrouble;
    return faulty > 0 || gameless ? StatusFaulty : StatusClean;
}
