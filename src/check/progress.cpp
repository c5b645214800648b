/*
 * Draws a progress line in place on a terminal and words the closing summary. StartFile sets the
 * start time and size from which Update works out rate and percentage; Update redraws at most once
 * per interval, and Clear erases the line only if one is showing.
 */
#include "progress.h"

namespace {

constexpr auto RedrawEvery = std::chrono::milliseconds(250);

} // namespace

ProgressLine::ProgressLine(std::FILE* out, bool enabled) : out(out), enabled(enabled) {}

void ProgressLine::StartFile(const std::string& newPath, uint64_t newSize) {
    path = newPath;
    size = newSize;
    // Counting as just drawn keeps a file that is done within 250 ms from flashing a line.
    fileStart = lastDrawn = Clock::now();
}

void ProgressLine::Update(int64_t gamesChecked, uint64_t bytesRead) {
    if (!enabled) return;
    const auto now = Clock::now();
    if (now - lastDrawn < RedrawEvery) return;
    lastDrawn = now;
    const double seconds = std::chrono::duration<double>(now - fileStart).count();
    const double rate = seconds > 0 ? static_cast<double>(gamesChecked) / seconds : 0;
    // A percentage of an unknown size would divide by zero, so it is left out; 50 of 200 bytes
    // read give 25%.
    if (size > 0)
        std::fprintf(out, "\r\033[K%s: %lld games, %.0f%%, %.0f games/s", path.c_str(),
                     static_cast<long long>(gamesChecked),
                     100.0 * static_cast<double>(bytesRead) / static_cast<double>(size), rate);
    else
        std::fprintf(out, "\r\033[K%s: %lld games, %.0f games/s", path.c_str(),
                     static_cast<long long>(gamesChecked), rate);
    std::fflush(out);
    shown = true;
}

void ProgressLine::Clear() {
    if (!shown) return;
    std::fputs("\r\033[K", out);
    std::fflush(out);
    shown = false;
}

std::string SummaryLine(int64_t games, int files, int64_t faulty, double seconds,
                        int64_t passedOver) {
    char variants[80] = "";
    // At zero the buffer stays empty and adds nothing; 3 puts ", 3 of other variants passed over"
    // before the seconds.
    if (passedOver > 0)
        std::snprintf(variants, sizeof variants, ", %lld of other variants passed over",
                      static_cast<long long>(passedOver));
    char line[240];
    std::snprintf(line, sizeof line, "checked %lld game%s in %d file%s, %lld with errors%s, %.2f s",
                  static_cast<long long>(games), games == 1 ? "" : "s", files,
                  files == 1 ? "" : "s", static_cast<long long>(faulty), variants, seconds);
    return line;
}
