// Compressing a text in each of the formats that the programs read, for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Packing { Gzip, Zstd, Bzip2, Xz };

// Every format, with the name UnpackingReader gives it.
struct PackingName {
    Packing packing;
    const char* name;
    const char* suffix; // as the tools name their files, such as ".gz"
};
extern const std::vector<PackingName> AllPackings;

// The text compressed as one member or frame, with its check, as the command-line tools write it.
std::string Packed(Packing packing, std::string_view text);
