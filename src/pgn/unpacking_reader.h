// Reading a file whose bytes may be compressed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Hands out a file's bytes, unpacked when they are gzip, zstd, bzip2 or xz data: the first
// bytes tell, whatever the file is called. Members or frames written one after another read as
// one text, as the programs that unpack them read them; what follows the last of them, such as
// the zero bytes that pad a tape's block, ends the text and is said by Trailing().
class UnpackingReader {
  public:
    // Reads the raw bytes as read(2) does: how many, 0 at the end, -1 with errno set.
    using RawRead = std::function<long(char* buffer, size_t size)>;
    // Where the raw bytes come from, to say why they end too soon.
    enum class Source { File, Pipe };

    explicit UnpackingReader(RawRead raw, Source source = Source::File);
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
    // Once Read has handed out 0: what follows the compressed data, unread, such as "The gzip
    // data is followed by 512 zero bytes"; empty when nothing does.
    const std::string& Trailing() const { return trailing; }
    // Whether what follows is zero bytes alone, the padding of a block, with nothing lost.
    bool TrailingZerosOnly() const { return trailingZerosOnly; }

    // Whether bytes begin a member, frame or stream of the compression named as Compression()
    // names it (a skippable zstd frame too).
    static bool StartsMember(std::string_view compression, std::string_view bytes);
    // Where the first of bytes, from from on, that starts a member as StartsMember tells lies;
    // npos when none does. Some may lie inside a member's data.
    static size_t FindMemberStart(std::string_view compression, std::string_view bytes,
                                  size_t from);
    // The raw bytes read and not yet unpacked: after Recognize, the file's first ones.
    std::string_view Unread() const { return {input.data() + inputStart, inputEnd - inputStart}; }

    class Decoder;

  private:
    long Fail(std::string why);
    long ReadPlain(char* buffer, size_t size);
    long ReadUnpacked(char* buffer, size_t size);
    bool Refill();
    // At the end of a member: whether another one begins after it, or else what follows.
    bool AnotherMemberFollows();

    RawRead raw;
    std::unique_ptr<Decoder> decoder;
    std::vector<char> input;
    size_t inputStart = 0, inputEnd = 0;
    bool recognized = false;
    bool rawEnded = false;
    bool midMember = false;   // some of a member or frame read, and not its end
    bool atMemberEnd = false; // a member has just ended: what follows it is to be seen
    bool dataEnded = false;   // the last member has ended
    const char* cutShortWhy;
    std::string compression;
    std::string trailing;
    bool trailingZerosOnly = false;
    std::string problem;
    std::string heldProblem; // found with text still to hand out before it
};
