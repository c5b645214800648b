// A set of byte values, looked up in one step by the scanners.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using CharSet = std::array<bool, 256>;

constexpr CharSet MakeCharSet(std::string_view members) {
    CharSet set{};
    for (char c : members) set[static_cast<unsigned char>(c)] = true;
    return set;
}

constexpr bool Contains(const CharSet& set, char c) {
    return set[static_cast<unsigned char>(c)];
}

// Space, tab, line feed, vertical tab, form feed and carriage return; no byte above 127.
constexpr CharSet PgnWhitespace = MakeCharSet(" \t\n\v\f\r");
constexpr CharSet NotPgnWhitespace = [] {
    CharSet set = PgnWhitespace;
    for (bool& member : set) member = !member;
    return set;
}();

// The index of the first character of text at or after from that is in stops, else text's size.
inline size_t FindFirstOf(std::string_view text, size_t from, const CharSet& stops) {
    while (from < text.size() && !Contains(stops, text[from])) ++from;
    return from;
}

// The index of the first character of text at or after from that is one of Stops, else text's
// size. Sixteen characters at a time where the processor can compare them together: the
// splitting of big files spends its time here.
template <char... Stops> size_t FindFirstOfBytes(std::string_view text, size_t from) {
    const char* const data = text.data();
    const size_t size = text.size();
#ifdef __SSE2__
    const __m128i stops[] = {_mm_set1_epi8(Stops)...};
    for (; from + 16 <= size; from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        __m128i hits = _mm_setzero_si128();
        for (const __m128i& stop : stops) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, stop));
        if (const int mask = _mm_movemask_epi8(hits))
            return from + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; from < size; ++from)
        if (((data[from] == Stops) || ...)) return from;
    return size;
}
