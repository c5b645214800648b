// The progress line that tolvar-check keeps on a terminal's standard error.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    // Shows nothing unless enabled (standard error is a terminal and not --quiet).
    ProgressLine(std::FILE* out, bool enabled);

    // A new file of the given size in bytes (0 when unknown, as for a pipe).
    void StartFile(const std::string& path, uint64_t size);
    // Redraws the line when the last drawing is old enough.
    void Update(int64_t gamesChecked, uint64_t bytesRead);
    // Wipes the line so that other output starts on a clean line.
    void Clear();

  private:
    std::FILE* out;
    bool enabled;
    std::string path;
    uint64_t size = 0;
    Clock::time_point fileStart;
    Clock::time_point lastDrawn;
    bool shown = false;
};

// "checked 83130 games in 3 files, 2 with errors, 1.52 s"
// passedOver counts the games of variants other than chess, which are not judged.
std::string SummaryLine(int64_t games, int files, int64_t faulty, double seconds,
                        int64_t passedOver = 0);
