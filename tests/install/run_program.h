// Running another program to its end and keeping what it printed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ProgramRun {
    int exitStatus = -1; // -1 when it did not exit by itself or could not start
    std::string out, err;
};

// Runs argv[0], looked up on PATH, with the arguments that follow. Its output goes through
// files in scratch, so that a program printing much never blocks on a pipe.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& scratch);

// The program of that name on PATH, if there is one.
std::optional<std::filesystem::path> FindOnPath(const std::string& name);
