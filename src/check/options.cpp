#include "options.h"

#include <charconv>

const char* const CheckUsage =
    "Usage: tolvar-check [--jobs N] [--quiet] FILE...\n"
    "Checks every game of each PGN file as Tolvar's Find Errors does and prints one line\n"
    "per faulty game: \"Game N\" and its first error. Files compressed with gzip, zstd,\n"
    "bzip2 or xz are read unpacked; \"-\" is the standard input.\n"
    "\n"
    "  -j, --jobs N   check on N threads (default: one per core)\n"
    "  -q, --quiet    print the report only, no progress or summary\n"
    "      --help     show this help\n"
    "      --version  show the version\n"
    "\n"
    "Exit status: 0 no game has an error, 1 some game has one, 2 a file could not be read\n"
    "or the command line is wrong.\n";

namespace {

bool ParseJobs(const std::string& text, int& jobs) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, jobs);
    return error == std::errc() && rest == end && jobs >= 1 && jobs <= 1024;
}

} // namespace

std::string ParseCheckOptions(const std::vector<std::string>& args, CheckOptions& options) {
    bool filesOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (filesOnly || arg.empty() || arg[0] != '-' || arg == "-") {
            options.files.push_back(arg);
        } else if (arg == "--") {
            filesOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--quiet" || arg == "-q") {
            options.quiet = true;
        } else if (arg == "--jobs" || arg == "-j" || arg.starts_with("--jobs=")) {
            std::string value;
            if (arg.starts_with("--jobs="))
                value = arg.substr(7);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return "option " + arg + " needs a number";
            if (!ParseJobs(value, options.jobs)) return "bad number of jobs: " + value;
        } else {
            return "unknown option: " + arg;
        }
    }
    if (!options.help && !options.version && options.files.empty()) return "no file given";
    return {};
}
