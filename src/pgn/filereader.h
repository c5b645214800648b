// Reading a file in large blocks, unpacked when it is compressed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "file_descriptor.h"

// Whether path stands for the standard input: "-" or "/dev/stdin".
bool IsStandardInput(const std::string& path);

// What tells a regular file from another one, or from itself once changed.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0; // the time of the last change, in nanoseconds
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file open as fd; none for any other kind of file.
std::optional<FileIdentity> RegularFileIdentity(int fd);

// Called with a pipe's descriptor while it has nothing to read: returns true once it may have
// (its next check comes at once), or false to give up reading it.
using WaitForData = std::function<bool(int fd)>;

// A regular file or pipe opened for reading into the caller's buffers.
class InputFile {
  public:
    // Opens nothing when the path names no regular file or pipe that can be opened. The
    // standard input is taken whatever it is. Opening a named pipe never waits for a writer.
    // Reading anything but a regular file waits for its writer's bytes or its end, as cat does:
    // in wait when one is given, else with no time limit.
    explicit InputFile(const std::string& path, WaitForData wait = {});
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd.IsOpen(); }
    // The size of a regular file as it is now; 0 for a pipe.
    uint64_t Size() const;
    std::optional<FileIdentity> Identity() const { return RegularFileIdentity(fd.Get()); }
    // Reads up to size bytes into buffer: how many were read, 0 at the end of the file, or -1
    // when the read fails, with errno set.
    long Read(char* buffer, size_t size);
    // Whether a read failed because the wait gave up.
    bool Cancelled() const { return cancelled; }

  private:
    FileDescriptor fd;
    bool waitsForData = false;
    WaitForData wait;
    bool cancelled = false;
};

// Why InputFile opens nothing for path, in the system's words: "No such file or directory",
// "Is a directory", "Not a regular file", "Permission denied"... Never waits for a pipe's writer.
std::string WhyNotOpened(const std::string& path);

struct FileReadResult {
    bool opened = false;
    std::string problem;     // why the file could not be read to its end; empty when it could
    std::string trailing;    // what follows the compressed data, unread, as UnpackingReader says
    std::string compression; // as UnpackingReader names it; empty for a plain file
    std::optional<FileIdentity> identity; // of a regular file, as it was opened
    bool cancelled = false;               // the wait for a pipe's bytes gave up
};

// Hands the bytes of the file at path, unpacked, to consume in blocks, in order, until consume
// returns false. Blocks handed over before a failure stay handed over.
FileReadResult ReadFileInBlocks(const std::string& path,
                                const std::function<bool(std::string_view)>& consume,
                                const WaitForData& wait = {});
