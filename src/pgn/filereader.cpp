#include "filereader.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t BlockSize = size_t{1} << 20;

class FileDescriptor {
  public:
    // Without O_NONBLOCK, opening a named pipe that no program writes to would wait forever;
    // reads block again as usual once it is open.
    explicit FileDescriptor(const char* path) : fd(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }

  private:
    int fd;
};

// Devices such as /dev/zero never end, and directories cannot be read as text.
bool IsReadableKind(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode));
}

} // namespace

bool ReadFileInBlocks(const std::string& path,
                      const std::function<void(std::string_view)>& consume) {
    if (path.find('\0') != std::string::npos) return false;
    const FileDescriptor file(path.c_str());
    if (file.get() < 0 || !IsReadableKind(file.get())) return false;
    const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
    for (;;) {
        const ssize_t got = read(file.get(), block.get(), BlockSize);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        consume(std::string_view(block.get(), static_cast<size_t>(got)));
    }
}
