#include "looked_at_text.h"

#include <algorithm>
#include <cstring>

std::optional<PgnLook> LookedAtText::Look() {
    for (;;) {
        if (start_.size() >= PgnLookSample) return LookOfPgn(start_);
        const size_t filled = start_.size();
        start_.resize(PgnLookSample);
        const long got = read_(start_.data() + filled, PgnLookSample - filled);
        start_.resize(filled + static_cast<size_t>(std::max(got, 0L)));
        if (got < 0) {
            failed_ = true;
            return std::nullopt;
        }
        if (const std::optional<PgnLook> look = LookSoFar(start_, got == 0)) return look;
    }
}

long LookedAtText::Read(char* buffer, size_t size) {
    if (handedOut_ < start_.size()) {
        const size_t count = std::min(size, start_.size() - handedOut_);
        std::memcpy(buffer, start_.data() + handedOut_, count);
        handedOut_ += count;
        return static_cast<long>(count);
    }
    if (failed_) return -1;
    return read_(buffer, size);
}
