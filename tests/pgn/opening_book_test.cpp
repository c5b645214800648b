// Opening names by position: the deepest named position of a main line, found also by another
// move order, and the name while one steps through the game.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gamestart.h"
#include "opening_book.h"

namespace {

struct NamedGame {
    const char* moves;
    const char* eco;  // of the game's opening
    const char* name; // empty for none
    int namedFrom;    // the first half-move that bears that name
};

void PrintTo(const NamedGame& game, std::ostream* out) {
    *out << game.moves;
}

class OpeningNames : public ::testing::TestWithParam<NamedGame> {};

TEST_P(OpeningNames, AreThoseOfTheDeepestNamedPosition) {
    const NamedGame& game = GetParam();
    const auto names = OpeningNamesAlong(game.moves, StandardStart());
    ASSERT_FALSE(names.empty());
    const auto& last = names.back();
    if (*game.name == '\0') {
        EXPECT_FALSE(last.has_value());
        return;
    }
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->eco, game.eco);
    EXPECT_EQ(last->name, game.name);
    const auto& before = names[size_t(game.namedFrom) - 1];
    EXPECT_TRUE(!before || before->eco != game.eco || before->name != game.name);
    EXPECT_EQ(names[size_t(game.namedFrom)]->name, game.name);
}

INSTANTIATE_TEST_SUITE_P(
    Games, OpeningNames,
    ::testing::Values(NamedGame{"1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 h6 1-0", "D50",
                                "Queen's Gambit Declined: Modern Variation", 7},
                      // The Queen's Gambit by another move order.
                      NamedGame{"1. c4 e6 2. Nc3 d5 3. d4 a5 4. a4 *", "D31",
                                "Queen's Gambit Declined: Queen's Knight Variation", 5},
                      NamedGame{
                          "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. Be3 e5 7. Nb3 *",
                          "B90", "Sicilian Defense: Najdorf Variation, English Attack", 11},
                      // Out of the book at White's second move: the name stays that of 1... e5.
                      NamedGame{"1. e4 e5 2. h3 Nc6 3. a3 *", "C20", "King's Pawn Game", 2},
                      NamedGame{"1. a3 h6 2. h3 a6 *", "A00", "Anderssen's Opening", 1},
                      NamedGame{"*", "", "", 0}));

TEST(OpeningNames, NameThePositionWhileSteppingAndLeaveChess960Unnamed) {
    const auto names = OpeningNamesAlong(
        "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. h3 h6 *", StandardStart());
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[4]->name, "Sicilian Defense: Modern Variations");
    EXPECT_EQ(names[5]->name, "Sicilian Defense");
    EXPECT_EQ(names[8]->name, "Sicilian Defense: Modern Variations, Main Line");
    EXPECT_EQ(names[9]->name, "Sicilian Defense: Modern Variations, Main Line");
    EXPECT_EQ(names[10]->name, "Sicilian Defense: Najdorf Variation");
    EXPECT_EQ(names[11]->name, "Sicilian Defense: Najdorf Variation, Adams Attack");
    EXPECT_EQ(names[12]->name, "Sicilian Defense: Najdorf Variation, Adams Attack");
    EXPECT_FALSE(names[0].has_value());

    GameStart chess960 = StandardStart();
    chess960.chess960 = true;
    for (const auto& name : OpeningNamesAlong("1. e4 c5 *", chess960)) EXPECT_FALSE(name);
}

} // namespace
