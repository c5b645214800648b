// A set of byte values, looked up in one step by the scanners.
#pragma once

#include <array>
#include <string_view>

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

// The index of the first character of text at or after from that is in stops, else text's size.
inline size_t FindFirstOf(std::string_view text, size_t from, const CharSet& stops) {
    while (from < text.size() && !Contains(stops, text[from])) ++from;
    return from;
}
