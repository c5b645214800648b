#include "filereader.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t BlockSize = size_t{1} << 20;

// Devices such as /dev/zero never end, and directories cannot be read as text.
bool IsReadableKind(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode));
}

} // namespace

InputFile::InputFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) return;
    // Without O_NONBLOCK, opening a named pipe that no program writes to would wait forever;
    // reads block again as usual once it is open.
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!IsReadableKind(fd)) {
        close(fd);
        fd = -1;
    }
}

InputFile::~InputFile() {
    if (fd >= 0) close(fd);
}

uint64_t InputFile::Size() const {
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<uint64_t>(status.st_size);
}

long InputFile::Read(char* buffer, size_t size) {
    for (;;) {
        const ssize_t got = read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool ReadFileInBlocks(const std::string& path,
                      const std::function<void(std::string_view)>& consume) {
    InputFile file(path);
    if (!file.IsOpen()) return false;
    const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
    for (;;) {
        const long got = file.Read(block.get(), BlockSize);
        if (got <= 0) return got == 0;
        consume(std::string_view(block.get(), static_cast<size_t>(got)));
    }
}
