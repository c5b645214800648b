// tolvar-check: Find Errors from the command line.
#include "address_space.h"
#include "escaped_name.h"
#include "file_check.h"
#include "filereader.h"
#include "interruption.h"
#include "options.h"
#include "position_search.h"
#include "progress.h"
#include "report_format.h"
#include "report_output.h"
#include "tolvar_version.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The exit statuses. 1 also stands for a file without games or not PGN, 2 for wrong options, a
// failed read or write, or memory that ran out.
constexpr int StatusClean = 0, StatusFaulty = 1, StatusTrouble = 2;

// 0 for what is no regular file, such as a pipe, and when stat fails.
uint64_t FileSize(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
               ? static_cast<uint64_t>(status.st_size)
               : 0;
}

int CannotWrite(const ReportOutput& report) {
    std::fprintf(stderr, "tolvar-check: cannot write the report: %s\n", report.Failure().c_str());
    return StatusTrouble;
}

} // namespace

// Checks the files one after another, sharing the jobs within each. A file that fails is told of
// on stderr and the loop goes on; flags keep the trouble until the exit status is chosen at the
// end.
int main(int argc, char** argv) {
    ReportOutput report(stdout);
    CheckOptions options;
    const std::string problem = ParseCheckOptions({argv + 1, argv + argc}, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "tolvar-check: %s\n%s", problem.c_str(), CheckUsage);
        return StatusTrouble;
    }
    if (options.help || options.version) {
        report.Write(options.help ? std::string(CheckUsage) : std::string(ProgramTitle) + "\n");
        return report.Flush() ? StatusClean : CannotWrite(report);
    }
    if (!options.position.empty()) return SearchPosition(options);

    // hardware_concurrency may return 0 when it cannot tell, hence at least 1.
    const int jobs = JobsWithinAddressSpace(
        options.jobs > 0 ? options.jobs
                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    const bool prefixPaths = options.files.size() > 1;
    const bool showProgress = !options.quiet && isatty(STDERR_FILENO);
    // This must come before CheckFile starts its threads: they inherit the signal mask, and a
    // thread that did not block the signals could be ended by them in mid-line.
    EndWholeAtInterruption(stdout, InterruptedLine(options.format), showProgress);
    ProgressLine progress(stderr, showProgress);
    const auto start = ProgressLine::Clock::now();
    int64_t games = 0, faulty = 0, passedOver = 0;
    bool unreadable = false;
    bool outOfMemory = false;
    bool gameless = false; // or not PGN at all

    if (!options.summaryOnly) report.Write(ReportHeader(options.format));
    for (const std::string& path : options.files) {
        const std::string name = IsStandardInput(path) ? "-" : EscapedName(path);
        FileCheckOptions check;
        check.jobs = jobs;
        check.longestGame = options.longestGame;
        check.variations = options.variations;
        check.strict = options.strict;
        if (!options.summaryOnly) {
            // The text names files as a person reads them; the other formats as scripts do.
            const std::string field = IsStandardInput(path) ? "-" : path;
            // field is copied because it goes out of scope before CheckFile calls this; name and
            // the rest outlive the call, so references do.
            check.report = [&, field](const FaultyGame& game) {
                progress.Clear();
                report.Write(ReportLine(options.format,
                                        options.format == ReportFormat::Text ? name : field,
                                        prefixPaths, game));
            };
        }
        check.progress = [&](const FileCheckProgress& now) {
            progress.Update(now.gamesChecked, now.bytesRead);
        };
        progress.StartFile(name, FileSize(path));
        FileCheckResult result;
        try {
            result = CheckFile(path, check);
        } catch (const std::bad_alloc&) {
            // The lines of the games before are printed; the other files are checked.
            progress.Clear();
            // The lines so far go out before the message, so that the two stay in order where
            // stdout and stderr share a terminal.
            report.Flush();
            std::fprintf(stderr, "tolvar-check: %s: out of memory\n", name.c_str());
            outOfMemory = true;
            // CheckFile threw instead of returning a result, so this file adds nothing to the
            // totals.
            continue;
        }
        progress.Clear();
        games += result.games;
        faulty += result.faulty;
        passedOver += result.passedOver;
        // Bytes other than zeros after the compressed data may hold games that were not read.
        const std::string& why = result.readable ? result.trailing : result.readError;
        if (!why.empty()) {
            report.Flush();
            std::fprintf(stderr, "tolvar-check: %s: %s\n", name.c_str(), why.c_str());
            // Trailing zero bytes get their message but leave the status alone; a failed read or
            // other trailing bytes make it 2.
            if (!result.readable || !result.trailingZerosOnly) unreadable = true;
        }
        // This is asked first because such a file has 0 games too and would otherwise be told of
        // as one without games.
        if (result.notPgn) {
            report.Flush();
            std::fprintf(stderr, "tolvar-check: %s: %s\n", name.c_str(), NotPgnProblem);
            gameless = true;
        } else if (result.readable && result.games == 0) {
            report.Flush();
            std::fprintf(stderr, "tolvar-check: %s: no games in the file\n", name.c_str());
            gameless = true;
        }
    }
    const double seconds =
        std::chrono::duration<double>(ProgressLine::Clock::now() - start).count();
    const int files = static_cast<int>(options.files.size());
    if (options.summaryOnly)
        report.Write(SummaryReport(options.format, games, files, faulty, seconds, passedOver));
    // Flushed before the status is chosen, so that a report that could not be written ends with 2
    // whatever the games were like.
    if (!report.Flush()) return CannotWrite(report);
    if (!options.summaryOnly && !options.quiet)
        std::fprintf(stderr, "%s\n",
                     SummaryLine(games, files, faulty, seconds, passedOver).c_str());
    // Trouble outranks faults: with 3 faulty games in one file and another file unreadable, the
    // status is 2, not 1.
    if (unreadable || outOfMemory) return StatusTrouble;
    return faulty > 0 || gameless ? StatusFaulty : StatusClean;
}
