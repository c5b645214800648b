/*
 * Turns the arguments of tolvar-check into a CheckOptions and holds its usage text.
 * ParseCheckOptions walks the arguments once from left to right, writes into options as it goes
 * and returns a message at the first one it cannot take, so options may be half filled after a
 * failure. The number helpers accept a value only when it is used up to its last character: "4x"
 * is refused, not read as 4. Files gather in the order given and may stand between the options.
 */
#include "options.h"

#include <charconv>
#include <limits>

const char* const CheckUsage =
    "Usage: tolvar-check [--jobs N] [--max-game-size SIZE] [--quiet] [--format FORMAT]\n"
    "                    [--summary] [--variations] [--strict] FILE...\n"
    "       tolvar-check --position FEN [--variations] [--format FORMAT] FILE...\n"
    "Checks every game of each PGN file as Tolvar's Find Errors does and prints one line\n"
    "per faulty game: \"Game N\" and its first error. Files compressed with gzip, zstd,\n"
    "bzip2 or xz are read unpacked; \"-\" is the standard input.\n"
    "\n"
    "  -j, --jobs N       check on N threads (default: one per core)\n"
    "      --max-game-size SIZE\n"
    "                     report a longer game as too long to check instead of holding it;\n"
    "                     SIZE in bytes, or with K, M or G (default: 256M)\n"
    "  -q, --quiet        print the report only, no progress or summary\n"
    "      --format text  the report as Find Errors gives it (the default)\n"
    "      --format tsv   a table: file, game, line, move_line, message, white, black,\n"
    "                     date, event, with a header line\n"
    "      --format json  one JSON record a line, with the same fields\n"
    "      --summary      print only the summary, on the standard output\n"
    "      --variations   also replay every variation and report each faulty one after its\n"
    "                     game's own line: \"Game N variation at move M:\" and its first\n"
    "                     illegal move\n"
    "      --strict       also report each game written otherwise than standard that is\n"
    "                     read all the same (loose move spellings, castling rights dropped,\n"
    "                     null moves, results such as 1/2): \"Game N Non-standard move text\n"
    "                     at move M: b8Q (b8=Q)\"\n"
    "      --position FEN list every game whose main line reaches the position (the FEN's\n"
    "                     first four fields; with --variations also its variations):\n"
    "                     file, game, half-move, White, Black, Result, Date and the line\n"
    "                     where the game begins, instead of the check\n"
    "      --help         show this help\n"
    "      --version      show the version\n"
    "\n"
    "Exit status: 0 no game has an error, 1 some game has one, 2 a file could not be read\n"
    "or the command line is wrong. With --position: 0 some game reaches it, 1 none does.\n";

namespace {

// from_chars skips no blanks and takes no plus sign, and an empty text is an error to it. A number
// out of range is stored in jobs before it is refused (5000 is), so a caller must not go on with
// jobs after false. 0 is refused although it is the default in CheckOptions.
bool ParseJobs(const std::string& text, int& jobs) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, jobs);
    return error == std::errc() && rest == end && jobs >= 1 && jobs <= 1024;
}

// A size in bytes, or in KiB, MiB or GiB with the letter K, M or G behind it.
bool ParseSize(const std::string& text, size_t& size) {
    const char* end = text.data() + text.size();
    // Being unsigned, value makes from_chars refuse a minus sign instead of wrapping it round to a
    // huge size.
    size_t value = 0;
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || value == 0) return false;
    int shift = 0;
    // Exactly one character is left, which must be the unit: "64M" gives 64 and shift 20, so
    // 67108864 bytes. "64MB" leaves two characters and is refused below.
    if (rest + 1 == end) {
        switch (*rest) {
        case 'K':
        case 'k':
            shift = 10;
            break;
        case 'M':
        case 'm':
            shift = 20;
            break;
        case 'G':
        case 'g':
            shift = 30;
            break;
        default:
            return false;
        }
    } else if (rest != end) {
        return false;
    }
    // Tested before shifting, since bits shifted out of an unsigned number are lost silently. With
    // a 64-bit size_t, 17179869183G still fits and 17179869184G does not. size stays untouched on
    // every refusal.
    if (value > (std::numeric_limits<size_t>::max() >> shift)) return false;
    size = value << shift;
    return true;
}

// The value of an option, given after "=" or as the next argument; false when there is none.
bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                 std::string& value) {
    // An empty value, as in "--format=", counts as given; the caller has to judge it.
    if (args[i].starts_with(name + "=")) {
        value = args[i].substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) return false;
    // Moves i onto the value, so that the caller's loop steps past it and does not take it for an
    // argument of its own. The value may begin with a dash: "--format --quiet" makes "--quiet" the
    // format.
    value = args[++i];
    return true;
}

} // namespace

std::string ParseCheckOptions(const std::vector<std::string>& args, CheckOptions& options) {
    bool filesOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The test for empty must come before arg[0] is looked at. A lone "-" is a file, the
        // standard input, and after "--" even "--quiet" is a file name.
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
        } else if (arg == "--variations") {
            options.variations = true;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--summary") {
            options.summaryOnly = true;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            std::string value;
            if (!OptionValue(args, i, "--format", value))
                return "option --format needs a format: text, tsv or json";
            if (!ParseReportFormat(value, options.format))
                return "unknown format: " + value + " (text, tsv or json)";
        } else if (arg == "--position" || arg.starts_with("--position=")) {
            // A FEN holds blanks, so it must arrive as one argument, quoted in a shell. An empty
            // one counts as missing.
            if (!OptionValue(args, i, "--position", options.position) || options.position.empty())
                return "option --position needs a position in FEN";
        } else if (arg == "--jobs" || arg == "-j" || arg.starts_with("--jobs=")) {
            // Read without OptionValue because of the short form, which takes its number from the
            // next argument only: "-j4" ends up as an unknown option. arg stays bound to the
            // option when i moves on, so the message names it as it was typed.
            std::string value;
            if (arg.starts_with("--jobs="))
                value = arg.substr(7);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return "option " + arg + " needs a number";
            if (!ParseJobs(value, options.jobs)) return "bad number of jobs: " + value;
        } else if (arg == "--max-game-size" || arg.starts_with("--max-game-size=")) {
            std::string value;
            if (!OptionValue(args, i, "--max-game-size", value))
                return "option --max-game-size needs a size";
            if (!ParseSize(value, options.longestGame)) return "bad game size: " + value;
        } else {
            return "unknown option: " + arg;
        }
    }
    // Checked after the loop, because files may come last. Help and version need no file, but a
    // wrong option beside them has already been returned as an error.
    if (!options.help && !options.version && options.files.empty()) return "no file given";
    return {};
}
