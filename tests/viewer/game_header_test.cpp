// The header above the score, from a game's tags and the opening its moves reach.
#include "game_header.h"

#include <gtest/gtest.h>

namespace {

TEST(GameHeader, ReadsAsAPlayerWouldWriteIt) {
    const struct {
        const char* tags;
        const char* computed;
        GameHeader header;
    } cases[] = {
        {"[Event \"Norway Chess\"]\n[Site \"Stavanger NOR\"]\n[Date \"2024.06.01\"]\n[Round \"3\"]\n"
         "[White \"Carlsen, Magnus\"]\n[Black \"Caruana, Fabiano\"]\n[Result \"1-0\"]\n"
         "[WhiteElo \"2830\"]\n[BlackElo \"2805\"]\n[ECO \"C65\"]\n"
         "[Opening \"Ruy Lopez\"]\n[Variation \"Berlin Defense\"]\n\n1. e4 1-0\n",
         "C67 Ruy Lopez: Berlin Defense, Rio Gambit Accepted",
         {"Carlsen, Magnus (2830) \u2013 Caruana, Fabiano (2805)  1-0",
          "Norway Chess (3), Stavanger NOR, 2024.06.01", "C65 Ruy Lopez, Berlin Defense"}},
        // Unknown values go, a date's unknown parts too; the moves name the opening.
        {"[Event \"?\"]\n[Site \"?\"]\n[Date \"1851.??.??\"]\n[Round \"-\"]\n[White \"Anderssen\"]\n"
         "[Black \"?\"]\n[Result \"*\"]\n\n1. e4 *\n",
         "C33 King's Gambit Accepted", {"Anderssen \u2013 ?", "1851", "C33 King's Gambit Accepted"}},
        // The file's code alone, with a name whose code agrees, or not.
        {"[White \"A\"]\n[Black \"B\"]\n[ECO \"B90\"]\n\n*\n", "B90 Sicilian Defense: Najdorf Variation",
         {"A \u2013 B", "", "B90 Sicilian Defense: Najdorf Variation"}},
        {"[White \"A\"]\n[Black \"B\"]\n[ECO \"B90\"]\n[Round \"5.1\"]\n\n*\n", "C20 King's Pawn Game",
         {"A \u2013 B", "Round 5.1", "B90"}},
        // Latin-1 names are read as such.
        {"[White \"R\xe9ti\"]\n[Black \"B\"]\n[WhiteElo \"0\"]\n\n*\n", "", {"R\u00e9ti \u2013 B", "", ""}},
    };
    for (const auto& c : cases) {
        const GameHeader header = ReadGameHeader(c.tags, c.computed);
        EXPECT_EQ(header.players, c.header.players) << c.tags;
        EXPECT_EQ(header.event, c.header.event) << c.tags;
        EXPECT_EQ(header.opening, c.header.opening) << c.tags;
    }
}

} // namespace
