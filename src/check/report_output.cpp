/*
 * Writes the report and keeps the first error as text, after which further writes and flushes do
 * nothing.
 */
#include "report_output.h"

#include <cerrno>
#include <cstring>

void ReportOutput::Fail() {
    failure = errno != 0 ? std::strerror(errno) : "write error";
}

void ReportOutput::Write(std::string_view text) {
    if (Failed()) return;
    // Cleared so that Fail does not report an errno left by an earlier call.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) Fail();
}

bool ReportOutput::Flush() {
    if (Failed()) return false;
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out)) Fail();
    return !Failed();
}
