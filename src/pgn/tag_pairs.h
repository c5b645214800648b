// The tag pairs of a game read as names and values, where the tag section itself only
// tells tag pairs from the movetext.
#pragma once

#include <string>
#include <string_view>

#include "tagsection.h"

struct TagPair {
    std::string_view name;
    // Between the quotation marks, backslash escapes as written; empty when there are none.
    std::string_view value;
};

// The name and value of the text between a tag pair's brackets, as in 'White "Tal, M."'.
TagPair ReadTagPair(std::string_view inside);

// Calls visit(TagPair) for each tag pair of the game, in order, up to its movetext.
template <class Visit> void ForEachTagPair(std::string_view game, Visit visit) {
    TagSectionScanner scanner;
    size_t opened = 0;
    for (size_t i = 0; i < game.size(); ++i) {
        switch (scanner.Read(game[i])) {
        case TagChar::Opening:
            opened = i + 1;
            break;
        case TagChar::Closing:
            visit(ReadTagPair(game.substr(opened, i - opened)));
            break;
        case TagChar::Movetext:
            return;
        default:
            break;
        }
    }
}

// A tag value with its backslash escapes undone: '\"' is '"', '\\' is '\'.
std::string UnescapeTagValue(std::string_view value);
