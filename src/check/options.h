// The command line of tolvar-check.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report_format.h"

struct CheckOptions {
    int jobs = 0;                           // 0: one per core
    size_t longestGame = size_t{256} << 20; // characters of a game that are checked at most
    bool quiet = false;
    bool variations = false; // also replay every variation
    bool strict = false;     // also report what is written otherwise than standard
    ReportFormat format = ReportFormat::Text;
    bool summaryOnly = false; // the summary alone, on the standard output
    std::string position;     // --position: list the games that reach this FEN instead
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

// Empty when the arguments are sound; otherwise what is wrong with them.
std::string ParseCheckOptions(const std::vector<std::string>& args, CheckOptions& options);

extern const char* const CheckUsage;
