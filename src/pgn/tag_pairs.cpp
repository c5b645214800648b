/*
 * Splits the text between a tag pair's brackets into a name and a value that both view the
 * caller's text, and copies a value with its escapes undone.
 */
#include "tag_pairs.h"

#include "charset.h"

TagPair ReadTagPair(std::string_view inside) {
    TagPair pair;
    size_t at = 0;
    while (at < inside.size() && Contains(PgnWhitespace, inside[at])) ++at;
    const size_t nameStart = at;
    while (at < inside.size() && !Contains(PgnWhitespace, inside[at]) && inside[at] != '"') ++at;
    pair.name = inside.substr(nameStart, at - nameStart);
    const size_t open = inside.find('"', at);
    if (open == std::string_view::npos) return pair;
    // The value ends at the last quotation mark; one left open runs to the bracket.
    size_t close = inside.rfind('"');
    // With a single quotation mark both searches meet at it: 'White "Tal' gives the value Tal.
    if (close == open) close = inside.size();
    pair.value = inside.substr(open + 1, close - open - 1);
    return pair;
}

std::string UnescapeTagValue(std::string_view value) {
    std::string plain;
    plain.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash before another character, or as the last one, is kept.
        if (value[i] == '\\' && i + 1 < value.size() &&
            (value[i + 1] == '"' || value[i + 1] == '\\'))
            ++i;
        plain += value[i];
    }
    return plain;
}
