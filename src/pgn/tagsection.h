// How a game's tag section is read, shared by the splitting of a file and the store's accessors.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "charset.h"

// What a character of a game's text is, read from the start of the game.
enum class TagChar {
    Whitespace, // between tag pairs
    Opening,    // the bracket that opens a tag pair
    Inside,     // inside a tag pair, its quoted value included
    Closing,    // the bracket that closes a tag pair
    Movetext,   // the first character of the movetext; reading stops here
};

// Reads a tag section one character at a time. A quoted value runs to the next quote not
// escaped by a backslash, or at the latest to the end of its line; brackets inside it are
// ordinary, so a value such as "USSR-World [board 2]" does not end its tag pair.
class TagSectionScanner {
  public:
    TagChar Read(char c);
    // Reads text from from on, as Read would one character at a time, up to the first
    // character of the movetext; returns its index, or the text's size when it is not there.
    size_t SkipToMovetext(std::string_view text, size_t from);
    // Whether the last character read lies inside a quoted value, its quotes not included.
    bool InValue() const { return state == State::InValue || state == State::AfterBackslash; }

  private:
    enum class State { Between, InPair, InValue, AfterBackslash };
    // Of a tag pair's text after its opening bracket: how many characters reach past its
    // closing bracket, when that is within 32 and the pair is the usual name "value"] with no
    // escape or line end in its value; else 0.
    static size_t UsualPairLength(const char* pair);
    State state = State::Between;
};

inline size_t TagSectionScanner::UsualPairLength(const char* pair) {
#ifdef __SSE2__
    const auto hits = [pair](char c) {
        const __m128i wanted = _mm_set1_epi8(c);
        const auto half = [&](int at) {
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair + at));
            return static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, wanted)));
        };
        return half(0) | half(16) << 16;
    };
    const uint64_t quotes = hits('"'), closings = hits(']');
    const uint64_t valueEnds = quotes | hits('\n') | hits('\\');
    // The first of each kind of character that the reading looks for past a point.
    const auto firstPast = [](uint64_t kinds, int past) {
        const uint64_t left = kinds & (~uint64_t{0} << (past + 1));
        return left ? std::countr_zero(left) : -1;
    };
    const int open = firstPast(quotes | closings, -1);
    if (open < 0 || !(quotes >> open & 1)) return 0;
    const int close = firstPast(valueEnds, open);
    if (close < 0 || !(quotes >> close & 1)) return 0;
    const int bracket = firstPast(quotes | closings, close);
    if (bracket < 0 || !(closings >> bracket & 1)) return 0;
    return static_cast<size_t>(bracket) + 1;
#else
    (void)pair;
    return 0;
#endif
}

inline size_t TagSectionScanner::SkipToMovetext(std::string_view text, size_t at) {
    while (at < text.size()) {
        // Most tag pairs are passed over whole, in one look at their characters.
        if (state == State::InPair && text.size() - at >= 32) {
            if (const size_t length = UsualPairLength(text.data() + at)) {
                at += length;
                state = State::Between;
                continue;
            }
        }
        // Runs that change no state are passed over whole.
        if (state == State::InPair)
            at = FindFirstOfBytes<']', '"'>(text, at);
        else if (state == State::InValue)
            at = FindFirstOfBytes<'"', '\n', '\\'>(text, at);
        if (at == text.size()) break;
        if (Read(text[at]) == TagChar::Movetext) return at;
        ++at;
    }
    return text.size();
}

inline TagChar TagSectionScanner::Read(char c) {
    switch (state) {
    case State::Between:
        if (c == '[') {
            state = State::InPair;
            return TagChar::Opening;
        }
        return Contains(PgnWhitespace, c) ? TagChar::Whitespace : TagChar::Movetext;
    case State::InPair:
        if (c == ']') {
            state = State::Between;
            return TagChar::Closing;
        }
        if (c == '"') state = State::InValue;
        return TagChar::Inside;
    case State::InValue:
        if (c == '"' || c == '\n')
            state = State::InPair;
        else if (c == '\\')
            state = State::AfterBackslash;
        return TagChar::Inside;
    case State::AfterBackslash:
        state = c == '\n' ? State::InPair : State::InValue;
        return TagChar::Inside;
    }
    return TagChar::Inside;
}

// A tag value is shown up to this many bytes, then "…": a value of megabytes would fill the
// pane and take seconds to lay out.
constexpr size_t ShownTagValueBytes = 300;

// The offset of the movetext in a game's text, or the text's size when it has none.
// When header is given, the tag section is appended to it without the brackets that open
// and close its tag pairs, each value cut behind its first ShownTagValueBytes bytes (at the
// end of a UTF-8 character) with "…" ("..." in a header that is no UTF-8).
size_t ScanTagSection(std::string_view game, std::string* header = nullptr);
