#include "filereader.h"

#include "unpacking_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t BlockSize = size_t{1} << 20;

// Devices such as /dev/zero never end, and directories cannot be read as text.
bool IsReadableKind(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode));
}

bool IsRegularFile(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// A named pipe opened before its writer reads as ended until one comes; it is ready once a
// writer's bytes or its end are there. Once a writer has been there, the end of the pipe is
// what it says.
bool ReadyToRead(int fd, int timeout) {
    pollfd wanted{fd, POLLIN, 0};
    for (;;) {
        const int ready = poll(&wanted, 1, timeout);
        if (ready >= 0 || errno != EINTR) return ready != 0;
    }
}

} // namespace

std::optional<FileIdentity> RegularFileIdentity(int fd) {
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                        static_cast<uint64_t>(status.st_size),
                        int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

bool IsStandardInput(const std::string& path) {
    return path == "-" || path == "/dev/stdin";
}

InputFile::InputFile(const std::string& path, WaitForData wait) : wait(std::move(wait)) {
    if (IsStandardInput(path)) {
        fd = FileDescriptor(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
        waitsForData = fd.IsOpen() && !IsRegularFile(fd.Get());
        return;
    }
    if (path.find('\0') != std::string::npos) return;
    // Without O_NONBLOCK, opening a named pipe that no program writes to would wait forever;
    // reads block again as usual once it is open.
    FileDescriptor opened(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!opened.IsOpen()) return;
    fcntl(opened.Get(), F_SETFL, fcntl(opened.Get(), F_GETFL) & ~O_NONBLOCK);
    if (!IsReadableKind(opened.Get())) return;
    waitsForData = !IsRegularFile(opened.Get());
    fd = std::move(opened);
}

std::string WhyNotOpened(const std::string& path) {
    if (IsStandardInput(path)) return std::strerror(EBADF);
    if (path.find('\0') != std::string::npos) return std::strerror(EINVAL);
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) return "Not a regular file";
    const FileDescriptor opened(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!opened.IsOpen()) return std::strerror(errno);
    return "Could not be opened";
}

uint64_t InputFile::Size() const {
    struct stat status;
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<uint64_t>(status.st_size);
}

long InputFile::Read(char* buffer, size_t size) {
    // Blocking reads stay blocking, for the standard input is shared with other programs; a
    // read waits only where the pipe is ready.
    while (waitsForData && !ReadyToRead(fd.Get(), wait ? 0 : -1)) {
        if (!wait(fd.Get())) {
            cancelled = true;
            errno = ECANCELED;
            return -1;
        }
    }
    for (;;) {
        const ssize_t got = read(fd.Get(), buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

FileReadResult ReadFileInBlocks(const std::string& path,
                                const std::function<bool(std::string_view)>& consume,
                                const WaitForData& wait) {
    FileReadResult result;
    InputFile file(path, wait);
    if (!file.IsOpen()) return result;
    result.opened = true;
    result.identity = file.Identity();
    UnpackingReader reader([&](char* buffer, size_t size) { return file.Read(buffer, size); },
                           result.identity ? UnpackingReader::Source::File
                                           : UnpackingReader::Source::Pipe);
    const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
    for (;;) {
        const long got = reader.Read(block.get(), BlockSize);
        result.compression = reader.Compression();
        result.cancelled = file.Cancelled();
        if (got < 0 && !result.cancelled) result.problem = reader.Problem();
        if (got == 0) result.trailing = reader.Trailing();
        if (got <= 0) return result;
        if (!consume(std::string_view(block.get(), static_cast<size_t>(got)))) return result;
    }
}
