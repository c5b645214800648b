/*
 * Compresses a whole text in one call per format, each time into a buffer sized for the worst case
 * and then cut to the length really written. Packed picks the format's function, and a library
 * failure becomes a runtime_error naming the call that failed.
 */
#include "compress.h"

#include <bzlib.h>
#include <lzma.h>
#include <stdexcept>
#include <zlib.h>
#include <zstd.h>

const std::vector<PackingName> AllPackings = {{Packing::Gzip, "gzip", ".gz"},
                                              {Packing::Zstd, "zstd", ".zst"},
                                              {Packing::Bzip2, "bzip2", ".bz2"},
                                              {Packing::Xz, "xz", ".xz"}};

namespace {

std::string Gzipped(std::string_view text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    if (deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // With room for the bound, a single deflate call with Z_FINISH can end the stream, so a status
    // other than Z_STREAM_END is a failure.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

std::string Zstded(std::string_view text) {
    ZSTD_CCtx* context = ZSTD_createCCtx();
    // Zstandard leaves the content checksum out unless it is asked for.
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    std::string out(ZSTD_compressBound(text.size()), '\0');
    const size_t size = ZSTD_compress2(context, out.data(), out.size(), text.data(), text.size());
    ZSTD_freeCCtx(context);
    if (ZSTD_isError(size)) throw std::runtime_error("ZSTD_compress2");
    out.resize(size);
    return out;
}

std::string Bzipped(std::string_view text) {
    // The library asks for one percent more than the input plus 600 bytes: a text of 1000 bytes
    // gets 1610.
    std::string out(text.size() + text.size() / 100 + 600, '\0');
    // Goes in as the room available and comes back as the length written.
    unsigned size = static_cast<unsigned>(out.size());
    if (BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(text.data()),
                                 static_cast<unsigned>(text.size()), 9, 0, 0) != BZ_OK)
        throw std::runtime_error("BZ2_bzBuffToBuffCompress");
    out.resize(size);
    return out;
}

std::string Xzed(std::string_view text) {
    std::string out(lzma_stream_buffer_bound(text.size()), '\0');
    // The write position in out: encoding starts at 0 and leaves the compressed length here.
    size_t size = 0;
    if (lzma_easy_buffer_encode(
            6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(text.data()),
            text.size(), reinterpret_cast<uint8_t*>(out.data()), &size, out.size()) != LZMA_OK)
        throw std::runtime_error("lzma_easy_buffer_encode");
    out.resize(size);
    return out;
}

} // namespace

std::string Packed(Packing packing, std::string_view text) {
    switch (packing) {
    case Packing::Gzip:
        return Gzipped(text);
    case Packing::Zstd:
        return Zstded(text);
    case Packing::Bzip2:
        return Bzipped(text);
    case Packing::Xz:
        return Xzed(text);
    }
    // Reached only by a value outside the enum, since each named format returns above.
    throw std::logic_error("packing");
}
