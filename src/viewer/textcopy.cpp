/*
 * Writes the copy from one of two sources: the file on disk, unpacked and converted block by
 * block, or the loaded text when the disk no longer matches it. CopyAsText settles which one
 * serves, and refuses a target that is the source, before it opens the target. Both ways write to
 * the same descriptor, and Commit is reached only after the whole text was written.
 */
#include "textcopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

CopyResult CopyConverted(UnpackingReader& in, int out) {
    std::vector<char> input(BlockSize);
    std::string output;
    output.reserve(2 * BlockSize);
    // Kept across blocks: a CR that ends one block and the LF that starts the next are one line
    // end and give one CR LF.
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
            // What stands before the Ctrl-Z in this block is still to be written, so the loop ends
            // here and the function returns after the write.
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

// The loaded text, each line feed written as CR LF; the text holds no other line end.
bool WriteLoadedText(const pgnDataMan& loaded, int out) {
    std::string output;
    return loaded.WriteLoadedText([&](std::string_view text) {
        output.clear();
        AppendWithCrLf(output, text);
        return WriteAll(out, output.data(), output.size());
    });
}

} // namespace

std::optional<std::string> CopyAsText(const std::string& source, const std::string& target,
                                      const pgnDataMan& loaded) {
    // Never waiting for a named pipe's writer.
    const FileDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const std::optional<FileIdentity> now =
        in.IsOpen() ? RegularFileIdentity(in.Get()) : std::nullopt;
    const bool fromDisk = now && now == loaded.GetLoadedIdentity();
    // A file gone since is no error while its loaded text is held whole, so a failed open is
    // reported only here.
    if (!fromDisk && !loaded.HoldsWholeText()) {
        if (!in.IsOpen()) return Failure("Unable to open input file", source);
        return "Unable to save the file\n" + source +
               "\nIt has changed since it was opened, and not all of it could be held.";
    }

    CopyTarget out(target);
    struct stat from;
    // Device and inode are compared rather than names, which finds the source behind another link
    // to it.
    if (in.IsOpen() && fstat(in.Get(), &from) == 0 && out.Existing() &&
        out.Existing()->st_dev == from.st_dev && out.Existing()->st_ino == from.st_ino) {
        return "The copy cannot be written over the open file itself:\n" + target +
               "\nChoose another name.";
    }
    if (std::optional<std::string> refused = out.Open()) return refused;

    if (!fromDisk) {
        // A pipe read once, or a file changed since: the text on the screen is the copy.
        if (!WriteLoadedText(loaded, out.Descriptor()))
            return Failure("Unable to write output file", target);
        return out.Commit();
    }
    // Only the open was to return at once; the reads wait for their data.
    fcntl(in.Get(), F_SETFL, fcntl(in.Get(), F_GETFL) & ~O_NONBLOCK);
    // A read that a signal interrupted is tried again; 0 for the end and -1 for an error go on to
    // the reader.
    UnpackingReader unpacked([&](char* buffer, size_t size) {
        for (;;) {
            const ssize_t got = read(in.Get(), buffer, size);
            if (got >= 0 || errno != EINTR) return static_cast<long>(got);
        }
    });
    switch (CopyConverted(unpacked, out.Descriptor())) {
    case CopyResult::ReadFailed:
        return "Unable to read input file\n" + source + "\n" + unpacked.Problem();
    case CopyResult::WriteFailed:
        return Failure("Unable to write output file", target);
    case CopyResult::Done:
        break;
    }
    return out.Commit();
}
