// Counting the line feeds of a text, which the check does for every game of a file so that
// its reports can name lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

inline int64_t CountLineFeeds(std::string_view text) {
    const char* const data = text.data();
    const size_t size = text.size();
    size_t at = 0;
    int64_t count = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time into byte counters, summed before any of them can wrap.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (at + 16 <= size) {
        __m128i counters = _mm_setzero_si128();
        for (int round = 0; round < 255 && at + 16 <= size; ++round, at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, lineFeed));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; at < size; ++at) count += data[at] == '\n';
    return count;
}
