/*
 * Runs a child with its output sent to two files in the caller's scratch directory, waits for it
 * to end and reads the files back. Their names are fixed and each start truncates them, so runs
 * that share a scratch directory must follow one another.
 */
#include "run_program.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& scratch) {
    const std::filesystem::path outPath = scratch / "stdout", errPath = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    // The pointers lead into argv's own strings, so argv must name at least the program and stay
    // unchanged until the spawn.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    ProgramRun run;
    pid_t pid;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "could not start " + argv[0];
        return run;
    }
    int status = 0;
    pid_t waited;
    // A signal to this process can interrupt the wait while the child still runs, so EINTR alone
    // is retried.
    do waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // A child ended by a signal leaves exitStatus at -1, though what it printed is still read.
    if (waited == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    return run;
}

std::optional<std::filesystem::path> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    // An empty entry means the current directory: /usr/bin::/bin is searched as /usr/bin, then .,
    // then /bin.
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate =
            std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}
