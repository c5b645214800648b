#include "copytarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int MostLinksFollowed = 40; // as the system follows them
constexpr size_t BlockSize = size_t{1} << 16;

// The file that path names through any symbolic links, also when the last of them points to
// a file not yet there, so that a link stays a link.
fs::path FollowLinks(fs::path path) {
    for (int followed = 0; followed < MostLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) break;
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical;
}

// The permissions of the file replaced, or those a new file gets.
mode_t ModeFor(const struct stat* replaced) {
    if (replaced) return replaced->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Copies from's bytes from its start to to; false with errno set when a read or write fails.
bool CopyBytes(int from, int to) {
    if (lseek(from, 0, SEEK_SET) != 0) return false;
    std::vector<char> block(BlockSize);
    for (;;) {
        const ssize_t got = read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(to, block.data(), size_t(got))) return false;
    }
}

} // namespace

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

CopyTarget::CopyTarget(std::string target)
    : target(std::move(target)), destination(FollowLinks(this->target)) {
    exists = stat(destination.c_str(), &existing) == 0;
}

CopyTarget::~CopyTarget() {
    if (!temporary.empty()) unlink(temporary.c_str());
}

std::string CopyTarget::Failure(const char* what) const {
    return std::string(what) + "\n" + target + "\n" + std::strerror(errno);
}

std::optional<std::string> CopyTarget::Open() {
    if (exists && !S_ISREG(existing.st_mode)) {
        return "Unable to write output file\n" + target + "\nIt is not a regular file.";
    }
    if (exists && faccessat(AT_FDCWD, destination.c_str(), W_OK, AT_EACCESS) != 0) {
        return Failure("Unable to write output file");
    }
    // Kept short enough for the longest file name the system allows.
    const std::string base = destination.filename().string().substr(0, 200);
    fs::path folder = destination.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + base + ".XXXXXX")).string();
    fd = FileDescriptor(mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.IsOpen()) return Failure("Unable to open output file");
    temporary = pattern;
    if (fchmod(fd.Get(), ModeFor(Existing())) != 0) return Failure("Unable to write output file");
    return std::nullopt;
}

std::optional<std::string> CopyTarget::Commit() {
    if (fsync(fd.Get()) != 0) return Failure("Unable to write output file");
    // A rename would leave the other names of the file with the old text, and give the file
    // to its new writer.
    if (exists && (existing.st_nlink > 1 || existing.st_uid != geteuid())) return WriteInPlace();
    const int closed = fd.Close();
    if (closed != 0 || rename(temporary.c_str(), destination.c_str()) != 0) {
        return Failure("Unable to write output file");
    }
    temporary.clear();
    return std::nullopt;
}

std::optional<std::string> CopyTarget::WriteInPlace() {
    FileDescriptor out(open(destination.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
    if (!out.IsOpen()) return Failure("Unable to open output file");
    const bool written = CopyBytes(fd.Get(), out.Get()) && fsync(out.Get()) == 0;
    const int savedErrno = errno;
    const bool closed = out.Close() == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        // The file is written only in part now; the whole copy stays beside it.
        std::string message =
            Failure("Unable to write output file") + "\nThe whole copy is kept in\n" + temporary;
        temporary.clear();
        return message;
    }
    return std::nullopt;
}
