// Where Save As writes: the copy goes to a temporary file beside the target first, which takes
// the target's place only once every byte is written and on the disk, so that a failure leaves
// an earlier file whole.
//
// A symbolic link's target is written and the link stays. A file with other hard links, or of
// another owner, keeps its inode: it is written over in place once the temporary copy is whole.
// A target that is no regular file, or that the user may not write, is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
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
    // otherwise creates the temporary file.
    std::optional<std::string> Open();
    // Where the copy is written, once open.
    int Descriptor() const { return fd.Get(); }
    // Puts the copy in place of the target; a message when that fails.
    std::optional<std::string> Commit();

  private:
    std::string Failure(const char* what) const;
    std::optional<std::string> WriteInPlace();

    std::string target;
    std::filesystem::path destination;
    struct stat existing {};
    bool exists = false;
    std::string temporary; // the temporary file's path while it is there
    FileDescriptor fd;
};

// Writes all of data to fd, again where the system takes a part or is interrupted; false with
// errno set on failure.
bool WriteAll(int fd, const char* data, size_t size);
