// The search rules of the game list, as a table of queries and the games they find.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_search.h"

namespace {

// Fills the tags by name through ListTag, so the collection does not depend on the order of the
// enum. Tags that are not parameters, such as the round, are left as GameTags makes them.
GameTags Tags(std::string_view white, std::string_view black, std::string_view date,
              std::string_view event = "", std::string_view result = "*",
              std::string_view eco = "") {
    GameTags tags;
    tags[size_t(ListTag::White)] = white;
    tags[size_t(ListTag::Black)] = black;
    tags[size_t(ListTag::Date)] = date;
    tags[size_t(ListTag::Event)] = event;
    tags[size_t(ListTag::Result)] = result;
    tags[size_t(ListTag::Eco)] = eco;
    return tags;
}

// Game 0 to 4 of a small collection.
const std::vector<GameTags> games = {
    Tags("Capablanca, Jose Raul", "Lasker, Emanuel", "1921.03.15", "World Championship", "1-0",
         "D63"),
    Tags("R\xC3\xA9ti, Richard", "Capablanca, Jose Raul", "1924.03.22", "New York", "1-0", "A15"),
    Tags("Anderssen, Adolf", "Kieseritzky, Lionel", "1851.06.21", "London", "1-0", "C33"),
    // Latin-1 bytes, not UTF-8.
    Tags("M\xF6ller, J\xF8rgen", "Tal, Mikhail", "1995.??.??", "Olympiad", "0-1", "B90"),
    Tags("\xC3\x98"
         "degaard, Karl",
         "Carlsen, Magnus", "????.??.??", "Rapid", "1/2-1/2", "E60"),
};

struct SearchCase {
    const char* query;
    // Indices into the games above, counted from 0 and ascending, as the test collects them.
    std::vector<int> found;
};

// Words may match in different tags: "capa york" finds game 1 by Black and Event. One word may not
// run from a tag into the next, so "emanuel1921" finds nothing. A year may be a beginning (192
// covers 1921 and 1924), a range or an open range, and an unknown date lies in none. A prefix
// without a value asks nothing, whereas an unknown one such as "site:" is searched for as written.
const SearchCase cases[] = {
    {"", {0, 1, 2, 3, 4}},
    {"   ", {0, 1, 2, 3, 4}},
    {"capablanca", {0, 1}},
    {"CAPABLANCA lasker", {0}},
    {"lasker capablanca", {0}},
    {"capa york", {1}},
    {"reti", {1}},
    {"R\xC3\xA9TI", {1}},
    {"moller", {3}},
    {"m\xC3\xB6ller jorgen", {3}},
    {"odegaard", {4}},
    {"white:capablanca", {0}},
    {"black:capablanca", {1}},
    {"white:capablanca year:1920-1929", {0}},
    {"year:1851", {2}},
    {"year:1990-1999", {3}},
    {"year:192", {0, 1}},
    {"year:1922-", {1, 3}},
    {"year:1920-1923", {0}},
    {"year:", {0, 1, 2, 3, 4}},
    {"year:19x", {0, 1, 2, 3, 4}},
    {"result:1-0", {0, 1, 2}},
    {"result:1/2", {4}},
    {"eco:b9", {3}},
    {"event:york", {1}},
    {"white:", {0, 1, 2, 3, 4}},
    {"site:london", {}},
    {"karpov", {}},
    {"capablanca karpov", {}},
    {"emanuel1921", {}},
    {"lasker, emanuel", {0}},
};

TEST(GameSearch, FindsTheGamesWhoseTagsHoldEveryWord) {
    for (const SearchCase& c : cases) {
        // The query is read once and then tried on each game.
        const GameSearch search(c.query);
        std::vector<int> found;
        for (int i = 0; i < int(games.size()); ++i) {
            if (search.Matches(games[size_t(i)])) found.push_back(i);
        }
        EXPECT_EQ(found, c.found) << "query \"" << c.query << "\"";
    }
}

// A query of known prefixes without values counts as empty too, in line with the cases above where
// it finds all the games.
TEST(GameSearch, AnEmptyQueryAsksNothing) {
    EXPECT_TRUE(GameSearch("").IsEmpty());
    EXPECT_TRUE(GameSearch(" white: year: ").IsEmpty());
    EXPECT_FALSE(GameSearch("tal").IsEmpty());
}

// One letter may fold to two, so "aesop ss" has eight characters for the six of its source. Some
// literals are split because a hex escape takes in all the hex digits after it: "\x8C" would
// swallow the "ec" of "ech".
TEST(GameSearch, FoldingDropsCaseAndAccents) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"R\xC3\xA9ti", "reti"},
        {"\xC3\x86"
         "sop \xC3\x9F",
         "aesop ss"},
        {"\xC5\x81"
         "ukasz \xC5\xA0"
         "irov \xC4\x8C"
         "ech",
         "lukasz sirov cech"},
        {"\xD0\x9A\xD0\xB0\xD1\x81\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xB2",
         "\xD0\xBA\xD0\xB0\xD1\x81\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xB2"},
        {"M\xF6ller", "moller"},                             // Latin-1
        {"\xC3\xBF \xC5\xBE \xC5\x93 \xC8\x99", "y z oe s"}, // the tables' last letters
        {"\xE2\x82\xAC 1", "\xE2\x82\xAC 1"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, as AppendFolded adds to the string it is given.
        std::string folded;
        AppendFolded(folded, c.text);
        EXPECT_EQ(folded, c.folded) << c.text;
    }
}

} // namespace
