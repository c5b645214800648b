/*
 * Checks the steps between places in a variation tree, where a place is a line and the number of
 * its moves played. The fixture builds one tree with nested lines; the tests ask for the place
 * before and the place on the main line, then play from the branch point to a place with
 * PlayToPlace.
 */
#include "variation_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "pape.h"

// Kept outside the unnamed namespace because googletest looks PrintTo up in the namespace of the
// type.
void PrintTo(const LinePlace& place, std::ostream* out) {
    *out << "line " << place.line << " played " << place.played;
}

namespace {

// Lines: 1 (2... d6 ...) off the main line, 2 (3... Nd7 ...) off line 1, 3 ((1. c4) ...) at
// the start of line 4 (1. d4 ...), which stands for the main line's first move.
const std::string Movetext = "1. e4 ((1. c4) 1. d4) e5 2. Nf3 Nc6 "
                             "(2... d6 3. d4 exd4 (3... Nd7 4. Bc4) 4. Nxd4) 3. Bb5 a6 1-0";

class VariationWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Reset(Movetext.c_str());
        tree = BuildVariationTree(engine);
        ASSERT_EQ(tree.VariationCount(), 4u);
    }
    ParseAndPlayEngine engine;
    VariationTree tree;
};

TEST_F(VariationWalk, PlacesBeforeAndOnTheMainLine) {
    const struct {
        LinePlace place, before, mainLine;
    } cases[] = {
        {{0, 5}, {0, 4}, {0, 5}}, {{0, 0}, {0, 0}, {0, 0}}, {{3, 2}, {3, 1}, {0, 3}},
        {{3, 1}, {0, 3}, {0, 3}}, {{4, 1}, {3, 2}, {0, 3}}, {{4, 2}, {4, 1}, {0, 3}},
        {{1, 1}, {0, 0}, {0, 0}}, {{2, 1}, {0, 0}, {0, 0}},
    };
    // Lines in the order of their parentheses: 1 (1. d4), 2 (1. c4), 3 (2... d6), 4 (3... Nd7).
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.place));
        EXPECT_EQ(PlaceBefore(tree, test.place), test.before);
        EXPECT_EQ(MainLinePlace(tree, test.place), test.mainLine);
    }
}

TEST_F(VariationWalk, PlaysFromTheBranchToThePlace) {
    // The caller supplies the position at the main line place, here after 1. e4 e5 2. Nf3. The
    // squares are numbered 8 * rank + file from a1, so 8 * 3 + 3 is d4.
    ASSERT_EQ(engine.SetPositionToMove(3), 0);
    Position position = engine.GetPosition();
    int clock = engine.GetHalfMoveClock();
    const PlaceReached reached = PlayToPlace(tree, Movetext, {4, 2}, position, clock);
    EXPECT_EQ(reached.at, (LinePlace{4, 2}));
    EXPECT_FALSE(reached.failed);
    EXPECT_EQ(position.board[8 * 3 + 3], 1) << "the pawn on d4";
    EXPECT_EQ(position.board[8 * 3 + 2], 3) << "the bishop on c4";
    EXPECT_EQ(clock, 2) << "Nd7 and Bc4 after the pawn's move";
}

TEST_F(VariationWalk, StopsBeforeAMoveThatCannotBeMade) {
    ParseAndPlayEngine bad;
    const std::string movetext = "1. e4 e5 (1... c5 2. Ke3 Nc6) 2. Nf3 *";
    bad.Reset(movetext.c_str());
    const VariationTree lines = BuildVariationTree(bad);
    ASSERT_EQ(bad.SetPositionToMove(1), 0);
    Position position = bad.GetPosition();
    int clock = 0;
    const PlaceReached reached = PlayToPlace(lines, movetext, {1, 3}, position, clock);
    // The place names the move that failed, Ke3 as the second of its line, while the position
    // holds c5 alone. Code 1 stands for Black's pawn here as it does for White's above, and the
    // king, 6, is still on e1.
    EXPECT_EQ(reached.at, (LinePlace{1, 2}));
    EXPECT_TRUE(reached.failed);
    EXPECT_EQ(position.board[8 * 4 + 2], 1) << "c5 made, the king's move not";
    EXPECT_EQ(position.board[4], 6);
}

} // namespace
