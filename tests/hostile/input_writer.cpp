/*
 * Gathers bytes in memory and writes them out once a megabyte or more is pending, counting size
 * and line ends on the way in; Close must come last to write the rest.
 */
#include "input_writer.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr size_t FlushAt = size_t{1} << 20;
}

InputWriter::InputWriter(const std::filesystem::path& path)
    : out(path, std::ios::binary | std::ios::trunc) {
    file.path = path.string();
    if (!out) throw std::runtime_error("cannot create " + file.path);
}

InputWriter& InputWriter::operator<<(std::string_view bytes) {
    pending.append(bytes);
    file.size += bytes.size();
    // The flag outlives the call, so a CR LF split between two writes still counts.
    for (char c : bytes) {
        if (afterCarriageReturn && c == '\n') ++file.crLfLineEnds;
        afterCarriageReturn = c == '\r';
    }
    if (pending.size() >= FlushAt) Flush();
    return *this;
}

InputWriter& InputWriter::Repeat(std::string_view bytes, size_t times) {
    for (size_t i = 0; i < times; ++i) *this << bytes;
    return *this;
}

InputWriter& InputWriter::Fill(char c, size_t count) {
    const std::string chunk(std::min(count, FlushAt), c);
    // A count of 0 makes an empty chunk, which would loop forever without the second test.
    for (; count >= chunk.size() && !chunk.empty(); count -= chunk.size()) *this << chunk;
    return *this << std::string_view(chunk).substr(0, count);
}

void InputWriter::Flush() {
    out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
    pending.clear();
}

WrittenFile InputWriter::Close() {
    Flush();
    out.close();
    // Stream errors stick, so this also catches an earlier failed Flush.
    if (!out) throw std::runtime_error("cannot write " + file.path);
    return file;
}
