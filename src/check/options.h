// The command line of tolvar-check.
#pragma once

#include <string>
#include <vector>

struct CheckOptions {
    int jobs = 0; // 0: one per core
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

// Empty when the arguments are sound; otherwise what is wrong with them.
std::string ParseCheckOptions(const std::vector<std::string>& args, CheckOptions& options);

extern const char* const CheckUsage;
