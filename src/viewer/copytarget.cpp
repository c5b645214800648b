#include "copytarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int MostLinksFollowed = 40; // as the system follows them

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

// A folder that may not be written still lets its files be written where they may be.
bool FolderRefused(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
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
    // A rename would leave the other names of the file with the old text, and give the file
    // to its new writer.
    if (exists && (existing.st_nlink > 1 || existing.st_uid != geteuid())) return OpenInPlace();
    // Kept short enough for the longest file name the system allows.
    const std::string base = destination.filename().string().substr(0, 200);
    fs::path folder = destination.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + base + ".XXXXXX")).string();
    fd = FileDescriptor(mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.IsOpen()) {
        if (exists && FolderRefused(errno)) return OpenInPlace();
        return Failure("Unable to open output file");
    }
    temporary = pattern;
    if (fchmod(fd.Get(), ModeFor(Existing())) != 0) return Failure("Unable to write output file");
    return std::nullopt;
}

std::optional<std::string> CopyTarget::OpenInPlace() {
    fd = FileDescriptor(open(destination.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.IsOpen()) return Failure("Unable to open output file");
    inPlace = true;
    return std::nullopt;
}

std::optional<std::string> CopyTarget::Reserve(uint64_t size) {
    reserved = size;
    // Blocks the file holds already are kept as they are; the rest are taken now, or not at all.
    const int failed = size == 0 ? 0 : posix_fallocate(fd.Get(), 0, off_t(size));
    if (failed == 0) return std::nullopt;
    errno = failed;
    std::string message = Failure("Unable to write output file");
    struct stat now;
    if (fstat(fd.Get(), &now) == 0 && now.st_size != existing.st_size &&
        ftruncate(fd.Get(), existing.st_size) != 0) {
        return message;
    }
    return message + "\nThe file is unchanged.";
}

bool CopyTarget::Write(std::string_view bytes) {
    if (inPlace && written + bytes.size() > reserved) {
        // The source grew since its copy was measured: the room taken does not hold it.
        errno = ENOSPC;
        return false;
    }
    written += bytes.size();
    return WriteAll(fd.Get(), bytes.data(), bytes.size());
}

std::string CopyTarget::WriteFailure() const {
    const std::string message = Failure("Unable to write output file");
    return inPlace ? message + "\nThe file is written only in part." : message;
}

std::optional<std::string> CopyTarget::Commit() {
    if (inPlace) {
        const bool whole = ftruncate(fd.Get(), off_t(written)) == 0 && fsync(fd.Get()) == 0;
        if (!whole || fd.Close() != 0) return WriteFailure();
        return std::nullopt;
    }
    if (fsync(fd.Get()) != 0) return Failure("Unable to write output file");
    const int closed = fd.Close();
    if (closed != 0 || rename(temporary.c_str(), destination.c_str()) != 0) {
        return Failure("Unable to write output file");
    }
    temporary.clear();
    return std::nullopt;
}
