#include "textcopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "unpacking_reader.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char ControlZ = '\x1a';
constexpr size_t BlockSize = size_t{1} << 16;

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // False when the close reports a failure, such as a write that did not reach the disk.
    bool Close() {
        if (fd_ < 0) return true;
        const int result = close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

// Removes the temporary file unless it became the target.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    void Keep() { kept_ = true; }

  private:
    std::string path_;
    bool kept_ = false;
};

std::string Failure(const char* what, const std::string& file) {
    return std::string(what) + "\n" + file + "\n" + std::strerror(errno);
}

// The file that the target names through any links, so that a link stays a link.
std::filesystem::path ResolvedTarget(const std::string& target) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(target, error);
    return error ? std::filesystem::path(target) : resolved;
}

// The permissions of the file replaced, or those a new file gets.
mode_t ModeFor(const struct stat* replaced) {
    if (replaced) return replaced->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

enum class CopyResult { Done, ReadFailed, WriteFailed };

CopyResult CopyConverted(UnpackingReader& in, int out) {
    std::vector<char> input(BlockSize);
    std::string output;
    output.reserve(2 * BlockSize);
    bool afterCarriageReturn = false;
    for (;;) {
        const long got = in.Read(input.data(), input.size());
        if (got < 0) return CopyResult::ReadFailed;
        if (got == 0) return CopyResult::Done;
        output.clear();
        bool ended = false;
        for (long i = 0; i < got && !ended; ++i) {
            const char c = input[size_t(i)];
            const bool lineFeedOfCrLf = afterCarriageReturn && c == LineFeed;
            afterCarriageReturn = c == CarriageReturn;
            if (lineFeedOfCrLf) continue;
            if (c == ControlZ) {
                ended = true;
                continue;
            }
            if (c == LineFeed || c == CarriageReturn) {
                output += "\r\n";
                continue;
            }
            output += c;
        }
        if (!WriteAll(out, output.data(), output.size())) return CopyResult::WriteFailed;
        if (ended) return CopyResult::Done;
    }
}

} // namespace

std::optional<std::string> CopyAsText(const std::string& source, const std::string& target) {
    Descriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen()) return Failure("Unable to open input file", source);
    struct stat from;
    if (fstat(in.Get(), &from) != 0) return Failure("Unable to read input file", source);

    const std::filesystem::path destination = ResolvedTarget(target);
    struct stat existing;
    const bool replacing = stat(destination.c_str(), &existing) == 0;
    if (replacing && existing.st_dev == from.st_dev && existing.st_ino == from.st_ino) {
        return "The copy cannot be written over the open file itself:\n" + target +
               "\nChoose another name.";
    }

    // Kept short enough for the longest file name the system allows.
    const std::string base = destination.filename().string().substr(0, 200);
    std::filesystem::path folder = destination.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + base + ".XXXXXX")).string();
    Descriptor out(mkostemp(pattern.data(), O_CLOEXEC));
    if (!out.IsOpen()) return Failure("Unable to open output file", target);
    TemporaryFile temporary(pattern);

    if (fchmod(out.Get(), ModeFor(replacing ? &existing : nullptr)) != 0) {
        return Failure("Unable to write output file", target);
    }
    UnpackingReader unpacked([&](char* buffer, size_t size) {
        for (;;) {
            const ssize_t got = read(in.Get(), buffer, size);
            if (got >= 0 || errno != EINTR) return static_cast<long>(got);
        }
    });
    switch (CopyConverted(unpacked, out.Get())) {
    case CopyResult::ReadFailed:
        return "Unable to read input file\n" + source + "\n" + unpacked.Problem();
    case CopyResult::WriteFailed:
        return Failure("Unable to write output file", target);
    case CopyResult::Done:
        break;
    }
    if (fsync(out.Get()) != 0 || !out.Close() ||
        rename(temporary.Path().c_str(), destination.c_str()) != 0) {
        return Failure("Unable to write output file", target);
    }
    temporary.Keep();
    return std::nullopt;
}
