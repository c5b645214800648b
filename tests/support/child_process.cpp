/*
 * Starts a program by fork and exec, watches it until it ends or its deadline passes, and reports
 * how it ended, what it wrote and how much memory it took. RunChild opens the output files and
 * builds the arguments before the fork, BecomeChild then turns the child into the program, and the
 * parent polls, reaps it and reads the files back. Two helpers stand apart: one searches PATH, the
 * other counts child processes through /proc.
 */
#include "child_process.h"

#include "temp_dir.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uid_t NobodyId = 65534;

int OpenForOutput(const std::filesystem::path& path) {
    // O_CLOEXEC shuts this descriptor when the program starts; the copies made by dup2 lack the
    // flag and stay open as its output.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    return fd;
}

bool DropPrivileges() {
    // setuid comes last, as the two calls before it need the rights it gives up.
    return setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void BecomeChild(std::vector<char*>& args, int out, int err, bool dropPrivileges) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(err, STDERR_FILENO) < 0)
        _exit(CouldNotExec);
    if (dropPrivileges && geteuid() == 0 && !DropPrivileges()) _exit(CouldNotDropPrivileges);
    execvp(args[0], args.data());
    _exit(CouldNotExec);
}

} // namespace

std::string ChildRun::Outcome() const {
    if (!finished) return "still running after " + std::to_string(deadline.count()) + " s";
    if (signal != 0) return "killed by signal " + std::to_string(signal);
    return "exit " + std::to_string(exitStatus);
}

ChildRun RunChild(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                  const ChildOptions& options) {
    const std::filesystem::path outPath = scratch / "child.out", errPath = scratch / "child.err";
    const int out = OpenForOutput(outPath), err = OpenForOutput(errPath);
    // args points into these copies, which give execvp writable strings. Both are built before the
    // fork, as the child must not allocate.
    std::vector<std::string> owned(argv);
    std::vector<char*> args;
    for (std::string& arg : owned) args.push_back(arg.data());
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) BecomeChild(args, out, err, options.dropPrivileges);
    close(out);
    close(err);
    if (pid < 0) throw std::runtime_error("cannot fork");

    ChildRun run;
    run.deadline = options.deadline;
    const auto deadline = std::chrono::steady_clock::now() + options.deadline;
    int status = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            run.finished = true;
            break;
        }
        if (done < 0) throw std::runtime_error("lost the child");
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child, which leaves no zombie behind and fills usage, so the
            // peak memory is known for a hung program too. finished stays false.
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (run.finished && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    if (run.finished && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.peakRssKb = usage.ru_maxrss;
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

std::optional<std::filesystem::path> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry in PATH means the current folder.
        const std::filesystem::path candidate =
            std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

int ChildProcesses() {
    int children = 0;
    const std::string parent = std::to_string(getpid());
    std::error_code error;
    // If /proc cannot be opened, the failure goes into error instead of being thrown, the loop has
    // no entries and the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        // Entries without a readable stat line, such as a process that has just ended, are passed
        // over.
        if (!stat || !std::getline(stat, text)) continue;
        // "pid (name) state ppid …": the name may hold spaces, the last ')' ends it.
        const size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 1));
        std::string state, ppid;
        rest >> state >> ppid;
        children += ppid == parent;
    }
    return children;
}
