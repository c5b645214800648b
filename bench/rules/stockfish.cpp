/*
 * Runs Stockfish as a child process and talks to it in UCI text over two pipes, one for each
 * direction. The constructor starts it and waits for readyok; a failure on the way leaves child at
 * -1, so Running() has to be asked before a perft. Each request is a written line followed by
 * blocking reads until the awaited line comes.
 */
#include "stockfish.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

StockfishPerft::StockfishPerft() {
    if (access(Path, X_OK) != 0) return;
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // Were the child to keep in[1], it would never see its input end when the parent closes
        // its own copy.
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execl(Path, Path, static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and buffers inherited from
        // the benchmark.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toEngine = in[1];
    fromEngine = out[0];
    if (child < 0 || !Send("isready") || !LineStartingWith("readyok")) {
        if (child > 0) kill(child, SIGKILL);
        if (child > 0) waitpid(child, nullptr, 0);
        child = -1;
    }
}

StockfishPerft::~StockfishPerft() {
    if (child > 0) {
        Send("quit");
        // Closed before the wait, so that the end of input reaches the engine even if quit did
        // not.
        close(toEngine);
        waitpid(child, nullptr, 0);
    } else if (toEngine >= 0) {
        close(toEngine);
    }
    if (fromEngine >= 0) close(fromEngine);
}

std::optional<uint64_t> StockfishPerft::PerftFromStart(int depth) {
    if (!Send("position startpos") || !Send("go perft " + std::to_string(depth))) return {};
    const std::string prefix = "Nodes searched: ";
    const auto line = LineStartingWith(prefix);
    if (!line) return {};
    // "Nodes searched: 20" gives 20, the count at depth 1.
    return std::stoull(line->substr(prefix.size()));
}

bool StockfishPerft::Send(const std::string& command) {
    const std::string line = command + "\n";
    // The engine's end shows as a write error, not a signal that ends the benchmark.
    std::signal(SIGPIPE, SIG_IGN);
    return write(toEngine, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

std::optional<std::string> StockfishPerft::LineStartingWith(const std::string& prefix) {
    for (;;) {
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.starts_with(prefix)) return line;
        }
        char buffer[4096];
        const ssize_t got = read(fromEngine, buffer, sizeof buffer);
        if (got <= 0) return {};
        // An unfinished line stays in pending until a later read completes it.
        pending.append(buffer, static_cast<size_t>(got));
    }
}
