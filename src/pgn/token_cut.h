// Where the tokens of a movetext begin and end, and what a token says, as the replay engine and
// the game check both read them.
#pragma once

#include <climits>
#include <cstring>
#include <string_view>

#include "charset.h"

// The first cut, at the start of the text, knows fewer separators than the later ones.
constexpr CharSet FirstCutSeparators = MakeCharSet(" .!?\t\n");
constexpr CharSet LaterCutSeparators = MakeCharSet(" .+#!?\t\n\r");
// These end a token written against them, as in 'e4{good}' or 'e5(1... c5)', and stay in the
// text: all but the closing parenthesis begin an annotation behind the token.
constexpr CharSet SelfDelimiting = MakeCharSet("{()$;");

constexpr CharSet TokenEnds(const CharSet& separators) {
    CharSet ends = separators;
    for (size_t c = 0; c < ends.size(); ++c) ends[c] = ends[c] || SelfDelimiting[c];
    return ends;
}
constexpr CharSet FirstCutTokenEnds = TokenEnds(FirstCutSeparators);
constexpr CharSet LaterCutTokenEnds = TokenEnds(LaterCutSeparators);

// Finds the token that begins at or after position in text: where it begins into offset, its
// length into length. Returns false when only separators are left. Position moves behind the
// separator that ends the token, or onto the self-delimiting character; such a character met
// first is a token of its own.
inline bool FindToken(std::string_view text, size_t& position, const CharSet& separators,
                      const CharSet& tokenEnds, size_t& offset, size_t& length) {
    const size_t size = text.size();
    size_t at = position;
    while (at < size && Contains(separators, text[at])) ++at;
    if (at == size) {
        position = size;
        return false;
    }
    const size_t start = at;
    offset = start;
    at = Contains(SelfDelimiting, text[at]) ? at + 1 : FindFirstOf(text, at, tokenEnds);
    length = at - start;
    position = at < size && Contains(separators, text[at]) ? at + 1 : at;
    return true;
}

// The leading decimal number of a token, with an optional sign; 0 when it begins otherwise.
// Numbers too large for an int saturate, as no move number reaches them. The number ends at
// the first character that is no digit, or at end: none for a terminated token.
inline int LeadingNumber(const char* at, const char* end) {
    bool negative = false;
    if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
    long long value = 0;
    for (; at != end && *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + (*at - '0');
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}
inline int TokenNumber(std::string_view token) {
    return LeadingNumber(token.data(), token.data() + token.size());
}
inline int TokenNumber(const char* token) {
    return LeadingNumber(token, nullptr);
}

// Whether a token is one of the game results "1-0", "0-1", "1/2-1/2" and "*", exactly.
inline bool PTermToken(std::string_view token) {
    switch (token.size()) {
    case 1:
        return token[0] == '*';
    case 3:
        return token == "1-0" || token == "0-1";
    case 7:
        return token == "1/2-1/2";
    default:
        return false;
    }
}
// Twin for the engine's terminated tokens, kept for speed; tokenizer_test's TwinsAgree holds both.
inline bool PTermToken(const char* text) {
    // Asked of every token, so most are turned away by their first character, and move numbers,
    // which begin with 1 as often as not, by their second.
    switch (text[0]) {
    case '*':
        return text[1] == '\0';
    case '0':
        return text[1] == '-' && text[2] == '1' && text[3] == '\0';
    case '1':
        if (text[1] == '-') return text[2] == '0' && text[3] == '\0';
        return text[1] == '/' && std::strcmp(text + 2, "2-1/2") == 0;
    default:
        return false;
    }
}

// Whether a token is a move number: decimal digits alone, so that castling written with zeros
// is a move.
inline bool IsMoveNumber(std::string_view token) {
    for (const char c : token) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}
// Twin for terminated tokens, kept as PTermToken's is; tokenizer_test's TwinsAgree holds both.
inline bool IsMoveNumber(const char* token) {
    for (; *token; ++token) {
        if (*token < '0' || *token > '9') return false;
    }
    return true;
}
