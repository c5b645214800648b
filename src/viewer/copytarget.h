// Where Save As writes, so that a failure leaves an earlier file whole. Mostly the copy goes to
// a temporary file beside the target first, which takes the target's place only once every byte
// is written and on the disk.
//
// A symbolic link's target is written and the link stays. A file that a rename would take from
// its other names or its owner (one with other hard links, or of another owner), or that stands
// in a folder the user may not write, keeps its inode: it is written over in place, and only
// once the disk has given it room for the whole copy. A target that is no regular file, or that
// the user may not write, is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "file_descriptor.h"

class CopyTarget {
  public:
    explicit CopyTarget(std::string target);
    ~CopyTarget();
    CopyTarget(const CopyTarget&) = delete;
    CopyTarget& operator=(const CopyTarget&) = delete;

    // The file that the target names through its links.
    const std::filesystem::path& Destination() const { return destination; }
    // The file there now, if there is one.
    const struct stat* Existing() const { return exists ? &existing : nullptr; }

    // Refuses a target that cannot be written, with a message that names it and the reason;
    // otherwise opens the temporary file, or the target itself when it is written in place.
    std::optional<std::string> Open();
    // Whether the copy goes straight into the target: its size must then be reserved first.
    bool InPlace() const { return inPlace; }
    // Makes room on the disk for a copy of size bytes written in place, or refuses with the
    // target's text unchanged.
    std::optional<std::string> Reserve(uint64_t size);
    // Writes the next bytes of the copy; false with errno set on failure. In place, never past
    // the size reserved.
    bool Write(std::string_view bytes);
    // What to tell when Write failed, errno still set.
    std::string WriteFailure() const;
    // Puts the copy in place of the target; a message when that fails.
    std::optional<std::string> Commit();

  private:
    std::string Failure(const char* what) const;
    std::optional<std::string> OpenInPlace();

    std::string target;
    std::filesystem::path destination;
    struct stat existing {};
    bool exists = false;
    bool inPlace = false;
    uint64_t reserved = 0; // in place: the size of the copy
    uint64_t written = 0;
    std::string temporary; // the temporary file's path while it is there
    FileDescriptor fd;
};

// Writes all of data to fd, again where the system takes a part or is interrupted; false with
// errno set on failure.
bool WriteAll(int fd, const char* data, size_t size);
