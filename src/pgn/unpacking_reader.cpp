#include "unpacking_reader.h"

#include <algorithm>
#include <bzlib.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <lzma.h>
#include <string_view>
#include <utility>
#include <zlib.h>
#include <zstd.h>

namespace {

// Enough for the longest signature below, and zstd's own choice of step.
constexpr size_t InputSize = size_t{128} << 10;
// The bzip2 test needs the most: "BZh", a digit and six bytes of magic.
constexpr size_t SignatureSize = 10;

// How much of one step of a decoder the library's counters can take.
constexpr size_t StepLimit = UINT_MAX;

// When bytes is shorter than the signature, substr yields fewer characters and the comparison
// fails.
bool StartsWith(std::string_view bytes, std::string_view signature) {
    return bytes.substr(0, signature.size()) == signature;
}

// A frame of zstd data, or one of the skippable frames that pzstd writes before each of them.
bool StartsZstdFrame(std::string_view bytes) {
    return StartsWith(bytes, "\x28\xB5\x2F\xFD") ||
           (bytes.size() >= 4 && (bytes[0] & 0xF0) == 0x50 && bytes.substr(1, 3) == "\x2A\x4D\x18");
}

// "BZh9" alone could begin a text; the magic of the first block, or of the end of an empty
// stream, follows it only in bzip2 data.
bool StartsBzip2Stream(std::string_view bytes) {
    return bytes.size() >= SignatureSize && StartsWith(bytes, "BZh") && bytes[3] >= '1' &&
           bytes[3] <= '9' &&
           (bytes.substr(4, 6) == "\x31\x41\x59\x26\x53\x59" ||
            bytes.substr(4, 6) == "\x17\x72\x45\x38\x50\x90");
}

std::string Counted(uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

class UnpackingReader::Decoder {
  public:
    // The outcome of one call. damage stays empty while the data is good, and written may be above
    // 0 beside it.
    struct Step {
        size_t read = 0, written = 0;
        bool memberEnded = false; // a member or frame ended within this step
        std::string damage;       // what the library says is wrong with the data
        bool cutShort = false;    // the data ended inside a member
    };

    virtual ~Decoder() = default;
    // Unpacks what it can of in into out. last says that in holds the rest of the file.
    virtual Step Unpack(const char* in, size_t inSize, char* out, size_t outSize, bool last) = 0;
};

namespace {

class GzipDecoder : public UnpackingReader::Decoder {
  public:
    GzipDecoder() {
        // 16 more than the window size: the gzip wrapper, not zlib's.
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) failed = true;
    }
    // After a failed init the zeroed stream has no state, and inflateEnd merely returns an error.
    ~GzipDecoder() override { inflateEnd(&stream); }

    Step Unpack(const char* in, size_t inSize, char* out, size_t outSize, bool) override {
        Step step;
        if (failed) {
            step.damage = "out of memory";
            return step;
        }
        // The reset waits until more bytes arrive. A file that ends right behind a member thus
        // never starts another one, while concatenated members are unpacked one after the other.
        if (memberEnded) {
            if (inSize == 0) return step;
            inflateReset(&stream);
            memberEnded = false;
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        // zlib counts in unsigned int, so larger sizes are clamped; read and written are reckoned
        // from the same clamped sizes.
        stream.avail_in = static_cast<uInt>(std::min(inSize, StepLimit));
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = static_cast<uInt>(std::min(outSize, StepLimit));
        const int status = inflate(&stream, Z_NO_FLUSH);
        step.read = std::min(inSize, StepLimit) - stream.avail_in;
        step.written = std::min(outSize, StepLimit) - stream.avail_out;
        // Z_BUF_ERROR, a call that could make no progress, sets nothing here: the caller sees an
        // idle step and fetches more input.
        if (status == Z_STREAM_END) {
            step.memberEnded = memberEnded = true;
        } else if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
            step.damage = stream.msg ? stream.msg : "bad data";
        } else if (status == Z_MEM_ERROR) {
            step.damage = "out of memory";
        }
        return step;
    }

  private:
    z_stream stream{};
    bool failed = false;
    bool memberEnded = false;
};

class ZstdDecoder : public UnpackingReader::Decoder {
  public:
    ~ZstdDecoder() override { ZSTD_freeDCtx(context); }

    Step Unpack(const char* in, size_t inSize, char* out, size_t outSize, bool) override {
        Step step;
        if (!context) {
            step.damage = "out of memory";
            return step;
        }
        ZSTD_inBuffer input{in, inSize, 0};
        ZSTD_outBuffer output{out, outSize, 0};
        const size_t status = ZSTD_decompressStream(context, &output, &input);
        step.read = input.pos;
        step.written = output.pos;
        // Status 0 means that a frame is complete and flushed out. It counts as a member's end
        // only if this call moved bytes, since ReadUnpacked loops again after each end and could
        // otherwise spin on idle calls.
        if (ZSTD_isError(status))
            step.damage = ZSTD_getErrorName(status);
        else
            step.memberEnded = status == 0 && (step.read > 0 || step.written > 0);
        return step;
    }

  private:
    // Null when memory runs out, which Unpack reports; ZSTD_freeDCtx accepts null.
    ZSTD_DCtx* context = ZSTD_createDCtx();
};

// A block's text is handed out only once the block has passed its check, which comes at its
// end: the library unpacks a block after reading the whole of it, so that each block is first
// read (feeding it input with no room for text), then unpacked into a buffer of its own.
class Bzip2Decoder : public UnpackingReader::Decoder {
  public:
    Bzip2Decoder() { Start(); }
    ~Bzip2Decoder() override {
        if (started) BZ2_bzDecompressEnd(&stream);
    }

    Step Unpack(const char* in, size_t inSize, char* out, size_t outSize, bool) override {
        Step step;
        if (memberEnded) {
            if (inSize == 0) return step;
            BZ2_bzDecompressEnd(&stream);
            started = false;
            Start();
            memberEnded = false;
        }
        if (!started) {
            step.damage = "out of memory";
            return step;
        }
        for (;;) {
            if (handedOut < blockText.size()) {
                step.written = std::min(outSize, blockText.size() - handedOut);
                std::memcpy(out, blockText.data() + handedOut, step.written);
                handedOut += step.written;
                return step;
            }
            if (!unpacking) break;
            blockText.clear();
            handedOut = 0;
            // Unpacked until it stops short of the room it was given: then the block has ended
            // and passed its check, or there was no block to unpack.
            size_t room;
            int status;
            do {
                const size_t used = blockText.size();
                room = std::max<size_t>(used, size_t{1} << 20);
                blockText.resize(used + room);
                status = Call(nullptr, 0, blockText.data() + used, room);
                blockText.resize(used + room - stream.avail_out);
                room = stream.avail_out == 0 ? 0 : room;
            } while (status == BZ_OK && room == 0);
            unpacking = false;
            if (status != BZ_OK && status != BZ_STREAM_END) {
                blockText.clear();
                step.damage = Damage(status);
                return step;
            }
        }
        if (inSize == 0) return step;
        char noRoom;
        const int status = Call(in, inSize, &noRoom, 0);
        step.read = std::min(inSize, StepLimit) - stream.avail_in;
        unpacking = true;
        if (status == BZ_STREAM_END)
            step.memberEnded = memberEnded = true;
        else if (status != BZ_OK)
            step.damage = Damage(status);
        return step;
    }

  private:
    void Start() {
        stream = bz_stream{};
        started = BZ2_bzDecompressInit(&stream, 0, 0) == BZ_OK;
    }
    int Call(const char* in, size_t inSize, char* out, size_t outSize) {
        stream.next_in = const_cast<char*>(in);
        stream.avail_in = static_cast<unsigned>(std::min(inSize, StepLimit));
        stream.next_out = out;
        stream.avail_out = static_cast<unsigned>(std::min(outSize, StepLimit));
        return BZ2_bzDecompress(&stream);
    }
    static std::string Damage(int status) {
        if (status == BZ_MEM_ERROR) return "out of memory";
        if (status == BZ_DATA_ERROR_MAGIC) return "not bzip2 data";
        return "a block fails its check";
    }

    bz_stream stream{};
    bool started = false;
    bool memberEnded = false;
    bool unpacking = false; // a block may have been read whose text is still to come
    std::string blockText;  // of the last block unpacked, checked
    size_t handedOut = 0;   // of blockText
};

class XzDecoder : public UnpackingReader::Decoder {
  public:
    XzDecoder() { Start(); }
    ~XzDecoder() override { lzma_end(&stream); }

    Step Unpack(const char* in, size_t inSize, char* out, size_t outSize, bool last) override {
        Step step;
        if (ended) {
            if (inSize == 0) return step;
            Start();
        }
        if (!started) {
            step.damage = "out of memory";
            return step;
        }
        stream.next_in = reinterpret_cast<const uint8_t*>(in);
        stream.avail_in = inSize;
        stream.next_out = reinterpret_cast<uint8_t*>(out);
        stream.avail_out = outSize;
        const lzma_ret status = lzma_code(&stream, last ? LZMA_FINISH : LZMA_RUN);
        step.read = inSize - stream.avail_in;
        step.written = outSize - stream.avail_out;
        switch (status) {
        case LZMA_OK:
            break;
        case LZMA_STREAM_END:
            step.memberEnded = ended = true;
            break;
        case LZMA_BUF_ERROR:
            step.cutShort = true;
            break;
        case LZMA_MEM_ERROR:
        case LZMA_MEMLIMIT_ERROR:
            step.damage = "out of memory";
            break;
        case LZMA_OPTIONS_ERROR:
            step.damage = "compressed with options that this program cannot unpack";
            break;
        case LZMA_FORMAT_ERROR:
            step.damage = "not xz data";
            break;
        default:
            step.damage = "corrupt data";
            break;
        }
        return step;
    }

  private:
    void Start() {
        ended = false;
        started = lzma_stream_decoder(&stream, UINT64_MAX, 0) == LZMA_OK;
    }

    lzma_stream stream = LZMA_STREAM_INIT;
    bool started = false;
    bool ended = false;
};

} // namespace

UnpackingReader::UnpackingReader(RawRead raw, Source source)
    : raw(std::move(raw)), input(InputSize),
      cutShortWhy(source == Source::Pipe ? "the pipe was closed before its end"
                                         : "the file is cut short") {}

// Defined here, where Decoder is a complete type, as destroying the owned decoder requires.
UnpackingReader::~UnpackingReader() = default;

// Once problem is set, later calls of Read return -1 at once.
long UnpackingReader::Fail(std::string why) {
    problem = std::move(why);
    return -1;
}

// Returns true at the end of the file too, with rawEnded set and no bytes added; false means that
// problem is set.
bool UnpackingReader::Refill() {
    // What the decoder has not taken yet moves to the front, to be taken with what follows.
    std::memmove(input.data(), input.data() + inputStart, inputEnd - inputStart);
    inputEnd -= inputStart;
    inputStart = 0;
    // The decoder took nothing from a full buffer, so more input cannot help. Asking raw for 0
    // bytes would also look like the end of the file.
    if (inputEnd == input.size()) {
        Fail("The " + compression + " data is damaged");
        return false;
    }
    const long got = raw(input.data() + inputEnd, input.size() - inputEnd);
    if (got < 0) {
        Fail(std::strerror(errno));
        return false;
    }
    if (got == 0) rawEnded = true;
    inputEnd += static_cast<size_t>(got);
    return true;
}

bool UnpackingReader::StartsMember(std::string_view compression, std::string_view bytes) {
    // Of a gzip header, the flags that no version of the format has given a meaning.
    if (compression == "gzip")
        return StartsWith(bytes, "\x1F\x8B\x08") && (bytes.size() < 4 || (bytes[3] & 0xE0) == 0);
    if (compression == "zstd") return StartsZstdFrame(bytes);
    if (compression == "bzip2") return StartsBzip2Stream(bytes);
    if (compression == "xz")
        return StartsWith(bytes, std::string_view("\xFD"
                                                  "7zXZ\0",
                                                  6));
    return false;
}

size_t UnpackingReader::FindMemberStart(std::string_view compression, std::string_view bytes,
                                        size_t from) {
    const auto at = [&](std::string_view mark, size_t before) {
        for (size_t next = from + before;; ++next) {
            next = bytes.find(mark, next);
            if (next == std::string_view::npos) return next;
            if (StartsMember(compression, bytes.substr(next - before))) return next - before;
        }
    };
    // Searched by the bytes that every start holds, which for zstd follow its first one.
    if (compression == "zstd") return std::min(at("\xB5\x2F\xFD", 1), at("\x2A\x4D\x18", 1));
    if (compression == "gzip") return at("\x1F\x8B", 0);
    if (compression == "bzip2") return at("BZh", 0);
    if (compression == "xz")
        return at("\xFD"
                  "7zXZ",
                  0);
    return std::string_view::npos;
}

bool UnpackingReader::Recognize() {
    if (recognized) return problem.empty();
    recognized = true;
    while (!rawEnded && inputEnd < SignatureSize) {
        if (!Refill()) return false;
    }
    const std::string_view start(input.data(), inputEnd);
    for (const char* name : {"gzip", "zstd", "bzip2", "xz"})
        if (StartsMember(name, start)) compression = name;
    // No text begins with gzip's magic and method: a header damaged past them is named so.
    if (StartsWith(start, "\x1F\x8B\x08")) compression = "gzip";
    if (compression == "gzip")
        decoder = std::make_unique<GzipDecoder>();
    else if (compression == "zstd")
        decoder = std::make_unique<ZstdDecoder>();
    else if (compression == "bzip2")
        decoder = std::make_unique<Bzip2Decoder>();
    else if (compression == "xz")
        decoder = std::make_unique<XzDecoder>();
    return true;
}

long UnpackingReader::Read(char* buffer, size_t size) {
    if (!problem.empty()) return -1;
    // The bytes before the damage went out with the previous call; now the failure follows and
    // becomes permanent.
    if (!heldProblem.empty()) return Fail(std::exchange(heldProblem, {}));
    if (!recognized && !Recognize()) return -1;
    // Without room for output a decoder would stand idle, which ReadUnpacked would take for a lack
    // of input.
    if (size == 0) return 0;
    return decoder ? ReadUnpacked(buffer, size) : ReadPlain(buffer, size);
}

long UnpackingReader::ReadPlain(char* buffer, size_t size) {
    // The bytes buffered by Recognize come first; after them raw fills the caller's buffer
    // directly. A short count does not mean the end, only 0 does.
    if (inputStart < inputEnd) {
        const size_t taken = std::min(size, inputEnd - inputStart);
        std::memcpy(buffer, input.data() + inputStart, taken);
        inputStart += taken;
        return static_cast<long>(taken);
    }
    if (rawEnded) return 0;
    const long got = raw(buffer, size);
    if (got < 0) return Fail(std::strerror(errno));
    if (got == 0) rawEnded = true;
    return got;
}

bool UnpackingReader::AnotherMemberFollows() {
    // Zero bytes end an xz stream in fours, as padding before the next one.
    uint64_t zeros = 0;
    for (;;) {
        while (inputStart < inputEnd && input[inputStart] == '\0') {
            ++inputStart;
            ++zeros;
        }
        if (inputStart < inputEnd || rawEnded) break;
        if (!Refill()) return false;
    }
    while (!rawEnded && inputEnd - inputStart < SignatureSize) {
        if (!Refill()) return false;
    }
    const std::string_view next(input.data() + inputStart, inputEnd - inputStart);
    if (next.empty() && zeros == 0) return false;
    if (StartsMember(compression, next) && (zeros == 0 || (compression == "xz" && zeros % 4 == 0)))
        return true;
    // What follows is read to its end, only to say what it is.
    uint64_t others = 0;
    for (;;) {
        for (size_t at = inputStart; at < inputEnd; ++at) (input[at] == '\0' ? zeros : others)++;
        inputStart = inputEnd;
        if (rawEnded) break;
        if (!Refill()) return false;
    }
    trailing = "The " + compression + " data is followed by " +
               (others == 0 ? Counted(zeros, "zero byte", "zero bytes")
                            : Counted(zeros + others, "byte that is not ", "bytes that are not ") +
                                  compression + " data");
    trailingZerosOnly = others == 0;
    return false;
}

long UnpackingReader::ReadUnpacked(char* buffer, size_t size) {
    for (;;) {
        if (dataEnded) return 0;
        if (atMemberEnd) {
            atMemberEnd = false;
            if (!AnotherMemberFollows()) {
                if (!problem.empty()) return -1;
                dataEnded = true;
                return 0;
            }
        }
        const bool last = rawEnded;
        const Decoder::Step step =
            decoder->Unpack(input.data() + inputStart, inputEnd - inputStart, buffer, size, last);
        inputStart += step.read;
        if (!step.damage.empty()) {
            std::string why = "The " + compression + " data is damaged (" + step.damage + ")";
            // What was unpacked before the damage is handed out first.
            if (step.written == 0) return Fail(std::move(why));
            heldProblem = std::move(why);
            return static_cast<long>(step.written);
        }
        if (step.memberEnded) {
            midMember = false;
            atMemberEnd = true;
        } else if (step.read > 0) {
            midMember = true;
        }
        if (step.written > 0) return static_cast<long>(step.written);
        if (step.read > 0 || step.memberEnded) continue;
        if (step.cutShort || (last && inputStart == inputEnd && midMember))
            return Fail("The " + compression + " data ends too soon: " + cutShortWhy);
        if (last) {
            // The decoder stops before the end of what it was given only at bad data.
            if (inputStart < inputEnd) return Fail("The " + compression + " data is damaged");
            return 0;
        }
        if (!Refill()) return -1;
    }
}
