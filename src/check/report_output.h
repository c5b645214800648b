// The report on the standard output, every write checked: a report that cannot be written
// must not pass for a clean one.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class ReportOutput {
  public:
    explicit ReportOutput(std::FILE* out) : out(out) {}

    // Writes text; after a failed write nothing more is written.
    void Write(std::string_view text);
    // Hands what is buffered to the system. False when a write failed; Failure() tells why.
    bool Flush();
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }

  private:
    void Fail();

    std::FILE* out;
    std::string failure;
};
