// The tag section's scanner passes over whole tag pairs at once; where it stops must be where
// reading one character at a time stops.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tagsection.h"

namespace {

// Where reading each character stops: the movetext's first character, or the end.
size_t ReadOneByOne(TagSectionScanner& scanner, std::string_view text, size_t from) {
    for (size_t at = from; at < text.size(); ++at)
        if (scanner.Read(text[at]) == TagChar::Movetext) return at;
    return text.size();
}

// Tag sections near the usual form and far from it: pairs whose values hold brackets, escapes,
// line ends and quotes, pairs longer than a look takes in, and movetext after them.
std::string SomeTagSection(std::mt19937& random) {
    const char* const pieces[] = {"[Event \"Open\"]\n", "[White \"Tal, M.\"]\n", "[",  "]",
                                  "\"",                  "\\",                    "\n", " ",
                                  "[Round \"?\"]",       "[Site \"a [b] c\"]\n",  "x",  "1. e4",
                                  "[Annotator \"a long name, longer than thirty-two\"]\n"};
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 24)(random);
    for (int i = 0; i < count; ++i)
        text += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
    return text;
}

TEST(TagSectionScan, StopsWhereReadingEachCharacterStops) {
    std::mt19937 random(20270101);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = SomeTagSection(random);
        // Read whole, and in two pieces, as a file's blocks may cut it.
        const size_t cut = std::uniform_int_distribution<size_t>(0, text.size())(random);
        TagSectionScanner scanned, read;
        size_t stop = scanned.SkipToMovetext(std::string_view(text).substr(0, cut), 0);
        size_t expected = ReadOneByOne(read, std::string_view(text).substr(0, cut), 0);
        ASSERT_EQ(stop, expected) << text;
        ASSERT_EQ(scanned.InValue(), read.InValue()) << text;
        if (stop < cut) continue;
        stop = scanned.SkipToMovetext(text, cut);
        expected = ReadOneByOne(read, text, cut);
        ASSERT_EQ(stop, expected) << text << " cut at " << cut;
        ASSERT_EQ(scanned.InValue(), read.InValue()) << text;
    }
}

} // namespace
