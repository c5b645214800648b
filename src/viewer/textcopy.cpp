#include "textcopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "copytarget.h"
#include "crlf.h"
#include "dataman.h"
#include "filereader.h"
#include "unpacking_reader.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char ControlZ = '\x1a';
constexpr size_t BlockSize = size_t{1} << 16;

// The reason is read from errno, so no other call may disturb it between the failure and this.
std::string Failure(const char* what, const std::string& file) {
    return std::string(what) + "\n" + file + "\n" + std::strerror(errno);
}

enum class CopyResult { Done, ReadFailed, WriteFailed };
using CopySink = std::function<bool(std::string_view)>;

CopyResult CopyConverted(UnpackingReader& in, const CopySink& out) {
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
        if (!out(output)) return CopyResult::WriteFailed;
        if (ended) return CopyResult::Done;
    }
}

// The copy of the file open as fd, from its start; the reason when it cannot be read.
CopyResult CopyFromDisk(int fd, const CopySink& out, std::string& problem) {
    if (lseek(fd, 0, SEEK_SET) != 0) {
        problem = std::strerror(errno);
        return CopyResult::ReadFailed;
    }
    UnpackingReader unpacked([&](char* buffer, size_t size) {
        for (;;) {
            const ssize_t got = read(fd, buffer, size);
            if (got >= 0 || errno != EINTR) return static_cast<long>(got);
        }
    });
    const CopyResult result = CopyConverted(unpacked, out);
    if (result == CopyResult::ReadFailed) problem = unpacked.Problem();
    return result;
}

// The text that was loaded as the file has it, each line feed written as CR LF; the text holds
// no other line end.
CopyResult CopyLoadedText(const pgnDataMan& loaded, const CopySink& out) {
    std::string output;
    return loaded.WriteTextAsRead([&](std::string_view text) {
        output.clear();
        AppendWithCrLf(output, text);
        return out(output);
    })
               ? CopyResult::Done
               : CopyResult::WriteFailed;
}

// What a copy of the text shown tells: which games it holds, and why not the others.
std::string PartNotice(const pgnDataMan& loaded) {
    const int games = loaded.GetGameCount();
    const std::string held = games == 1 ? "the game shown" : "the " + std::to_string(games) +
                                                                  " games shown";
    const std::string why = loaded.GetReadProblem().empty()
                                ? "the rest of the file was more than the viewer holds."
                                : "the file could not be read to its end: " +
                                      loaded.GetReadProblem() + ".";
    return "The copy holds " + held + ":\n" + why;
}

} // namespace

std::optional<std::string> CopyAsText(const std::string& source, const std::string& target,
                                      const pgnDataMan& loaded) {
    // Never waiting for a named pipe's writer.
    const FileDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const std::optional<FileIdentity> now =
        in.IsOpen() ? RegularFileIdentity(in.Get()) : std::nullopt;
    // A file that could not be read to its end gives what was shown, not the same failure.
    const bool fromDisk =
        now && now == loaded.GetLoadedIdentity() && loaded.GetReadProblem().empty();
    const bool partOnly = !fromDisk && !loaded.HoldsWholeText();
    if (partOnly && !loaded.HoldsShownText()) {
        if (!in.IsOpen()) return Failure("Unable to open input file", source);
        return "Unable to save the file\n" + source +
               "\nIt has changed since it was opened, and not all of it could be held.";
    }

    CopyTarget out(target);
    struct stat from;
    if (in.IsOpen() && fstat(in.Get(), &from) == 0 && out.Existing() &&
        out.Existing()->st_dev == from.st_dev && out.Existing()->st_ino == from.st_ino) {
        return "The copy cannot be written over the open file itself:\n" + target +
               "\nChoose another name.";
    }
    if (std::optional<std::string> refused = out.Open()) return refused;

    if (fromDisk) fcntl(in.Get(), F_SETFL, fcntl(in.Get(), F_GETFL) & ~O_NONBLOCK);
    std::string problem;
    const auto copy = [&](const CopySink& sink) {
        return fromDisk ? CopyFromDisk(in.Get(), sink, problem) : CopyLoadedText(loaded, sink);
    };
    // Written in place, the copy is measured first, so that the disk can be asked for room
    // for all of it before the target's text is touched.
    CopyResult result = CopyResult::Done;
    if (out.InPlace()) {
        uint64_t size = 0;
        result = copy([&](std::string_view bytes) {
            size += bytes.size();
            return true;
        });
        if (result == CopyResult::Done) {
            if (std::optional<std::string> refused = out.Reserve(size)) return refused;
        }
    }
    if (result == CopyResult::Done)
        result = copy([&](std::string_view bytes) { return out.Write(bytes); });
    switch (result) {
    case CopyResult::ReadFailed:
        return "Unable to read input file\n" + source + "\n" + problem;
    case CopyResult::WriteFailed:
        return out.WriteFailure();
    case CopyResult::Done:
        break;
    }
    if (std::optional<std::string> failed = out.Commit()) return failed;
    if (partOnly) return PartNotice(loaded);
    return std::nullopt;
}
