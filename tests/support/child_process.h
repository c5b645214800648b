// Running a program under watch: its exit, its peak memory, and a deadline after which it
// counts as hung and is killed.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ChildRun {
    bool finished = false; // false when it was killed at the deadline
    int exitStatus = -1;   // -1 unless it exited
    int signal = 0;        // the signal that ended it, 0 if none
    // The most memory it held at once, counting the pages it started with as a fork.
    long peakRssKb = 0;
    std::chrono::seconds deadline{0};
    std::string out, err;

    // "exit 1", "killed by signal 11", "still running after 120 s"
    std::string Outcome() const;
};

struct ChildOptions {
    std::chrono::seconds deadline{120};
    // Run as nobody when started as root, so that permission bits apply; the run then ends
    // with CouldNotDropPrivileges if the system refuses.
    bool dropPrivileges = false;
};

// A child that could not start (exec failed) or could not give up root exits with these.
constexpr int CouldNotDropPrivileges = 125;
constexpr int CouldNotExec = 127;

// Runs argv[0], looked up on PATH when it names no folder, with the arguments that follow; its
// standard output and error are gathered through files in scratch, so that a child writing much can
// never block on a pipe.
ChildRun RunChild(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                  const ChildOptions& options = {});

// The program of that name on PATH, if there is one.
std::optional<std::filesystem::path> FindOnPath(const std::string& name);

// How many processes this one has started that still run (or wait to be reaped).
int ChildProcesses();
