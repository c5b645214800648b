#include "interruption.h"

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr int TriesForTheStream = 300; // 3 s

bool Ignored(int signal) {
    struct sigaction now {};
    return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

} // namespace

void EndWholeAtInterruption(std::FILE* report, std::string lastLine, bool clearProgressLine) {
    sigset_t awaited;
    sigemptyset(&awaited);
    for (const int signal : {SIGINT, SIGTERM})
        if (!Ignored(signal)) sigaddset(&awaited, signal);
    if (pthread_sigmask(SIG_BLOCK, &awaited, nullptr) != 0) return;
    try {
        std::thread([=, lastLine = std::move(lastLine)] {
            int signal = 0;
            if (sigwait(&awaited, &signal) != 0) return;
            // The progress line goes first, so that the report's last line is seen whole.
            if (clearProgressLine && ftrylockfile(stderr) == 0) {
                std::fputs("\r\033[K", stderr);
                std::fflush(stderr);
            }
            // A report blocked on a pipe that nobody reads holds its stream: the program then
            // ends without the last line rather than not at all.
            for (int tries = 0; tries < TriesForTheStream; ++tries) {
                if (ftrylockfile(report) == 0) {
                    std::fputs(lastLine.c_str(), report);
                    std::fflush(report);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            _exit(128 + signal);
        }).detach();
    } catch (const std::system_error&) {
        pthread_sigmask(SIG_UNBLOCK, &awaited, nullptr);
    }
}
