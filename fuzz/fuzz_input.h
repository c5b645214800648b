// What the harnesses share: a check that stops the run with its reason, and the input's bytes
// as a file that the readers open by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The path of one file in memory that holds exactly these bytes until the next call.
inline const std::string& AsFile(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("pgn", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    Require(fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == ssize_t(size),
            "memfd");
    return path;
}
