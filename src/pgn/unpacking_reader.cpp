/*
 * Hands out a file's bytes unpacked when they begin with a gzip, zstd, bzip2 or xz signature, and
 * unchanged otherwise. The first Read buffers enough of the file to choose a decoder. Compressed
 * bytes then go from raw into input and through the decoder straight into the caller's buffer,
 * with inputStart and inputEnd bounding what is not yet taken. Each decoder reports its library's
 * outcome as a Step, from which ReadUnpacked decides whether to go on, refill, end or fail.
 */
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
            // libbzip2 has no call to reset a stream, so the old one is released and a new one set
            // up for the next member.
            BZ2_bzDecompressEnd(&stream);
            started = false;
            Start();
            memberEnded = false;
        }
        if (!started) {
            step.damage = "out of memory";
            return step;
        }
        stream.next_in = const_cast<char*>(in);
        stream.avail_in = static_cast<unsigned>(std::min(inSize, StepLimit));
        stream.next_out = out;
        stream.avail_out = static_cast<unsigned>(std::min(outSize, StepLimit));
        const int status = BZ2_bzDecompress(&stream);
        step.read = std::min(inSize, StepLimit) - stream.avail_in;
        step.written = std::min(outSize, StepLimit) - stream.avail_out;
        if (status == BZ_STREAM_END)
            step.memberEnded = memberEnded = true;
        else if (status == BZ_MEM_ERROR)
            step.damage = "out of memory";
        else if (status == BZ_DATA_ERROR_MAGIC)
            step.damage = "not bzip2 data";
        else if (status != BZ_OK)
            step.damage = "a block fails its check";
        return step;
    }

  private:
    void Start() {
        // Zeroed allocator pointers make libbzip2 use malloc and free.
        stream = bz_stream{};
        started = BZ2_bzDecompressInit(&stream, 0, 0) == BZ_OK;
    }

    bz_stream stream{};
    bool started = false;
    bool memberEnded = false;
};

class XzDecoder : public UnpackingReader::Decoder {
  public:
    // UINT64_MAX sets no limit on the memory the decoder may use.
    XzDecoder() {
        // Concatenated streams, and the padding allowed between them, are the decoder's.
        started = lzma_stream_decoder(&stream, UINT64_MAX, LZMA_CONCATENATED) == LZMA_OK;
    }
    ~XzDecoder() override { lzma_end(&stream); }

    Step Unpack(const char* in, size_t inSize, char* out, size_t outSize, bool last) override {
        Step step;
        if (!started) {
            step.damage = "out of memory";
            return step;
        }
        // With LZMA_CONCATENATED the end is reported only once LZMA_FINISH has been given, so no
        // further stream can follow.
        if (ended) return step;
        stream.next_in = reinterpret_cast<const uint8_t*>(in);
        stream.avail_in = inSize;
        stream.next_out = reinterpret_cast<uint8_t*>(out);
        stream.avail_out = outSize;
        // Once LZMA_FINISH is given, liblzma wants it in every later call with no input added.
        // That holds because rawEnded is not cleared again and ReadUnpacked does not refill after
        // it.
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
            // liblzma gives this code on a repeated call without progress. ReadUnpacked refills
            // after an idle call, so here the data has run out.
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
    lzma_stream stream = LZMA_STREAM_INIT;
    bool started = false;
    bool ended = false;
};

} // namespace

// Nothing is read yet; the first Read does that.
UnpackingReader::UnpackingReader(RawRead raw) : raw(std::move(raw)), input(InputSize) {}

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

// Leaves decoder null when no signature fits, which makes Read pass the bytes on as they are. The
// bytes examined stay in input for either path.
bool UnpackingReader::Recognize() {
    if (recognized) return problem.empty();
    recognized = true;
    // raw may deliver fewer bytes than asked for, hence the loop; a file shorter than a signature
    // ends it through rawEnded.
    while (!rawEnded && inputEnd < SignatureSize) {
        if (!Refill()) return false;
    }
    const std::string_view start(input.data(), inputEnd);
    if (StartsWith(start, "\x1F\x8B\x08")) {
        compression = "gzip";
        decoder = std::make_unique<GzipDecoder>();
    } else if (StartsWith(start, "\x28\xB5\x2F\xFD")) {
        compression = "zstd";
        decoder = std::make_unique<ZstdDecoder>();
    } else if (start.size() >= SignatureSize && StartsWith(start, "BZh") && start[3] >= '1' &&
               start[3] <= '9' &&
               (start.substr(4, 6) == "\x31\x41\x59\x26\x53\x59" ||
                start.substr(4, 6) == "\x17\x72\x45\x38\x50\x90")) {
        // "BZh9" alone could begin a text; the magic of the first block, or of the end of an
        // empty stream, follows it only in bzip2 data.
        compression = "bzip2";
        decoder = std::make_unique<Bzip2Decoder>();
    } else if (StartsWith(start, std::string_view("\xFD"
                                                  "7zXZ\0",
                                                  6))) {
        // The signature ends in a zero byte, so its length is given explicitly. Its literal is
        // split to keep the 7 out of the hex escape.
        compression = "xz";
        decoder = std::make_unique<XzDecoder>();
    }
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

long UnpackingReader::ReadUnpacked(char* buffer, size_t size) {
    for (;;) {
        // Taken before the call, so that after a refill that finds the end the decoder is called
        // once more with last set; xz needs that to finish.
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
        if (step.memberEnded)
            midMember = false;
        else if (step.read > 0)
            midMember = true;
        if (step.written > 0) return static_cast<long>(step.written);
        // A step may take input without giving output, as with a header, or end a member with
        // another behind it. Only a step that did neither goes on to the tests below.
        if (step.read > 0 || step.memberEnded) continue;
        // Only xz sets cutShort. For the others, midMember tells: half a gzip file leaves it true
        // with all input taken, whereas a file ending behind a whole member leaves it false and
        // returns 0 below.
        if (step.cutShort || (last && inputStart == inputEnd && midMember))
            return Fail("The " + compression + " data ends too soon: the file is cut short");
        if (last) {
            // The decoder stops before the end of what it was given only at bad data.
            if (inputStart < inputEnd) return Fail("The " + compression + " data is damaged");
            return 0;
        }
        if (!Refill()) return -1;
    }
}
