/*
 * Look reads until the looker can tell, and the looker keeps those bytes; Read then hands them out
 * before it reads on from the source.
 */
#include "looked_at_text.h"

#include <algorithm>
#include <cstring>
#include <string>

std::optional<PgnLook> LookedAtText::Look() {
    std::string block(PgnLookSample, '\0');
    for (;;) {
        // No more than the start keeps: it is told by then.
        const long got = read_(block.data(), PgnLookSample - looker_.Start().size());
        if (got < 0) {
            failed_ = true;
            return std::nullopt;
        }
        if (got == 0) return looker_.AtEnd();
        if (const std::optional<PgnLook> look =
                looker_.Add(std::string_view(block.data(), static_cast<size_t>(got))))
            return look;
    }
}

long LookedAtText::Read(char* buffer, size_t size) {
    const std::string& start = looker_.Start();
    if (handedOut_ < start.size()) {
        // A kept start of 100 bytes read with a size of 60 comes as 60, then 40; the source is
        // read only by the call after.
        const size_t count = std::min(size, start.size() - handedOut_);
        std::memcpy(buffer, start.data() + handedOut_, count);
        handedOut_ += count;
        return static_cast<long>(count);
    }
    if (failed_) return -1;
    return read_(buffer, size);
}
