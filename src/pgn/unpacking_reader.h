// Reading a file whose bytes may be compressed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Hands out a file's bytes, unpacked when they are gzip, zstd, bzip2 or xz data: the first
// bytes tell, whatever the file is called. Members or frames written one after another read as
// one text, as the programs that unpack them read them.
class UnpackingReader {
  public:
    // Reads the raw bytes as read(2) does: how many, 0 at the end, -1 with errno set.
    using RawRead = std::function<long(char* buffer, size_t size)>;

    explicit UnpackingReader(RawRead raw);
    ~UnpackingReader();
    UnpackingReader(const UnpackingReader&) = delete;
    UnpackingReader& operator=(const UnpackingReader&) = delete;

    // Reads the first bytes and tells from them whether and how the file is compressed;
    // false when they cannot be read. The first Read does it when it has not been done.
    bool Recognize();
    // Reads up to size unpacked bytes into buffer: how many were read, 0 at the end of the
    // file, or -1 when it cannot be read on; Problem() then says why.
    long Read(char* buffer, size_t size);
    // Why the file could not be read to its end, such as "The gzip data ends too soon:
    // the file is cut short"; empty while nothing is wrong.
    const std::string& Problem() const { return problem; }
    // "gzip", "zstd", "bzip2" or "xz" once recognized; empty for a file that is not compressed.
    const std::string& Compression() const { return compression; }

    class Decoder;

  private:
    long Fail(std::string why);
    long ReadPlain(char* buffer, size_t size);
    long ReadUnpacked(char* buffer, size_t size);
    bool Refill();

    RawRead raw;
    std::unique_ptr<Decoder> decoder;
    std::vector<char> input;
    size_t inputStart = 0, inputEnd = 0;
    bool recognized = false;
    bool rawEnded = false;
    bool midMember = false; // some of a member or frame read, and not its end
    std::string compression;
    std::string problem;
    std::string heldProblem; // found with text still to hand out before it
};
