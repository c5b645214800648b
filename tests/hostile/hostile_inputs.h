// The hostile PGN files, each generated on demand with what the library must make of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "input_writer.h"

struct HostileFile {
    WrittenFile file;
    // The games the file must split into, when the input settles their number.
    std::optional<int64_t> games;
    // The report lines of the faulty games, when the input settles them.
    std::optional<std::string> report;

    // Every character survives the load, but a CR LF is read as one line feed.
    uint64_t HeldCharacters() const { return file.size - file.crLfLineEnds; }
};

struct HostileInput {
    std::string name;
    HostileFile (*write)(const std::filesystem::path& path);
};

// Names the input in test failures.
inline void PrintTo(const HostileInput& input, std::ostream* out) {
    *out << input.name;
}

// Under TOLVAR_SANITIZED=1 the big inputs are a tenth of their size.
bool SanitizedRun();
// In a sanitized run, argv runs through env with these sanitizer options added to the
// run's own; elsewhere it is left as it is.
std::vector<std::string> WithSanitizerOptions(std::vector<std::string> argv, const char* options);

const std::vector<HostileInput>& HostileInputs();
