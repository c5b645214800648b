/*
 * Plays moves into the text of a game, takes them out again and compares the resulting movetext. A
 * place is a line and the number of its moves played so far: {0, 2} is the main line after 1...
 * e5, {1, 1} the first variation after its first move. PlayAll turns each step's notation into a
 * legal move through MoveWritten, plays it and checks where it landed. Lines are numbered in the
 * order of the text, so a new one shifts those behind it and later steps must use the shifted
 * numbers.
 */
#include "game_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pape.h"

// GoogleTest finds this by argument-dependent lookup to print a place in a failed comparison, so
// it must stand in LinePlace's namespace and not in the unnamed one below.
void PrintTo(const LinePlace& place, std::ostream* out);

namespace {

// The legal move of position that standard notation writes as san.
LegalMove MoveWritten(const Position& position, std::string_view san) {
    for (const MoveAndResult& legal : LegalMovesWithResults(position))
        if (WriteSan(position, legal.move, legal.after) == san) return legal.move;
    // ASSERT and FAIL need a function that returns void, so this only records the failure and the
    // caller goes on with an empty move.
    ADD_FAILURE() << "no move " << san;
    return {};
}

struct Step {
    LinePlace at;
    std::string_view san;
    MovePlacement placement;
    LinePlace reached;
};

// Steps build on the ones before, so the first that finds no position or is refused ends the run,
// and the text is returned as far as it got.
std::string PlayAll(GameEdits& game, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        const std::optional<Position> position = game.PositionAt(step.at);
        EXPECT_TRUE(position) << step.san;
        if (!position) break;
        const std::optional<PlacedMove> placed =
            game.Play(step.at, MoveWritten(*position, step.san));
        EXPECT_TRUE(placed) << step.san;
        if (!placed) break;
        EXPECT_EQ(placed->placement, step.placement) << step.san;
        EXPECT_EQ(placed->place, step.reached) << step.san;
    }
    return game.Movetext();
}

const std::string Game = "1. e4 e5 2. Nf3 Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) 3... a6 1-0";

TEST(GameEdits, MovesFindTheirPlace) {
    const struct {
        std::vector<Step> steps;
        std::string movetext;
    } cases[] = {
        // The game's own move steps on, also into a variation of the file.
        {{{{0, 2}, "Nf3", MovePlacement::SteppedOn, {0, 3}},
          {{0, 4}, "Bc4", MovePlacement::SteppedOn, {1, 1}}},
         Game},
        // Another move starts a line, further moves extend it.
        {{{{0, 2}, "Nc3", MovePlacement::Started, {1, 1}},
          {{1, 1}, "Nf6", MovePlacement::Extended, {1, 2}},
          {{1, 2}, "f4", MovePlacement::Extended, {1, 3}}},
         "1. e4 e5 2. Nf3 (2. Nc3 Nf6 3. f4) 2... Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) 3... a6 1-0"},
        // A line of one's own behind the file's variation, and one off a line of one's own.
        {{{{0, 4}, "d4", MovePlacement::Started, {2, 1}},
          {{2, 1}, "exd4", MovePlacement::Extended, {2, 2}},
          {{2, 1}, "Nxd4", MovePlacement::Started, {3, 1}}},
         "1. e4 e5 2. Nf3 Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) (3. d4 exd4 (3... Nxd4)) 3... a6 1-0"},
        // A variation of the file goes on with the user's moves.
        {{{{1, 2}, "c3", MovePlacement::Extended, {1, 3}}},
         "1. e4 e5 2. Nf3 Nc6 {Book} 3. Bb5 (3. Bc4 Bc5 4. c3) 3... a6 1-0"},
        // At the end of the game its main line goes on.
        {{{{0, 6}, "Ba4", MovePlacement::Extended, {0, 7}},
          {{0, 7}, "Nf6", MovePlacement::Extended, {0, 8}}},
         "1. e4 e5 2. Nf3 Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) 3... a6 4. Ba4 Nf6 1-0"},
        // Black's move after a comment is numbered; a variation behind the last move.
        {{{{0, 3}, "d6", MovePlacement::Started, {1, 1}},
          {{0, 5}, "Nf6", MovePlacement::Started, {3, 1}}},
         "1. e4 e5 2. Nf3 Nc6 {Book} (2... d6) 3. Bb5 (3. Bc4 Bc5) 3... a6 (3... Nf6) 1-0"},
    };
    for (const auto& test : cases) {
        GameEdits game(Game, StandardStart());
        EXPECT_EQ(PlayAll(game, test.steps), test.movetext);
    }
}

TEST(GameEdits, DeleteTakesOutTheUsersMovesOnly) {
    const std::vector<Step> line = {{{0, 2}, "Nc3", MovePlacement::Started, {1, 1}},
                                    {{1, 1}, "Nf6", MovePlacement::Extended, {1, 2}},
                                    {{1, 2}, "f4", MovePlacement::Extended, {1, 3}},
                                    {{1, 1}, "Bc5", MovePlacement::Started, {2, 1}},
                                    {{0, 6}, "Ba4", MovePlacement::Extended, {0, 7}}};
    // The count covers the line from the place to its end, not the lines inside it: from {1, 1} it
    // is 3 for Nc3, Nf6 and f4, though Bc5 goes with them.
    const struct {
        LinePlace at;
        int moves;
        std::optional<LinePlace> back;
        std::string movetext;
    } cases[] = {
        {{1, 2},
         2,
         LinePlace{1, 1},
         "1. e4 e5 2. Nf3 (2. Nc3) 2... Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) 3... a6 4. Ba4 1-0"},
        {{1, 1},
         3,
         LinePlace{0, 2},
         "1. e4 e5 2. Nf3 Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) 3... a6 4. Ba4 1-0"},
        {{2, 1},
         1,
         LinePlace{1, 1},
         "1. e4 e5 2. Nf3 (2. Nc3 Nf6 3. f4) 2... Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) 3... a6 4. Ba4 "
         "1-0"},
        {{0, 7},
         1,
         LinePlace{0, 6},
         "1. e4 e5 2. Nf3 (2. Nc3 Nf6 (2... Bc5) 3. f4) 2... Nc6 {Book} 3. Bb5 (3. Bc4 Bc5) 3... "
         "a6 1-0"},
        // The file's moves stay.
        {{0, 3}, 0, std::nullopt, ""},
        {{3, 1}, 0, std::nullopt, ""},
    };
    for (const auto& test : cases) {
        GameEdits game(Game, StandardStart());
        const std::string played = PlayAll(game, line);
        EXPECT_EQ(game.MovesToDelete(test.at), test.moves);
        EXPECT_EQ(game.Delete(test.at), test.back);
        // Where nothing may be deleted the text must stay as played, so the empty movetext of
        // those cases is not compared.
        EXPECT_EQ(game.Movetext(), test.back ? test.movetext : played);
    }
}

TEST(GameEdits, DeleteTakesOutMovesAddedToAVariationOfTheFile) {
    GameEdits game(Game, StandardStart());
    PlayAll(game, {{{1, 2}, "c3", MovePlacement::Extended, {1, 3}},
                   {{1, 3}, "Nf6", MovePlacement::Extended, {1, 4}}});
    EXPECT_EQ(game.MovesToDelete({1, 2}), 0) << "the file's own move";
    EXPECT_EQ(game.MovesToDelete({1, 3}), 2);
    EXPECT_EQ(game.Delete({1, 3}), (LinePlace{1, 2}));
    EXPECT_EQ(game.Movetext(), Game);
}

TEST(GameEdits, DeletingEveryLineGivesBackTheFilesText) {
    GameEdits game(Game, StandardStart());
    PlayAll(game, {{{0, 2}, "Nc3", MovePlacement::Started, {1, 1}},
                   {{0, 6}, "Ba4", MovePlacement::Extended, {0, 7}}});
    ASSERT_TRUE(game.Delete({0, 7}));
    ASSERT_TRUE(game.Delete({1, 1}));
    // The "2... " put before Nc6 when the variation started must go with it.
    EXPECT_EQ(game.Movetext(), Game);
    EXPECT_FALSE(game.HasOwnLines());
}

TEST(GameEdits, OwnRangesHoldTheUsersMoves) {
    GameEdits game(Game, StandardStart());
    PlayAll(game, {{{0, 2}, "Nc3", MovePlacement::Started, {1, 1}},
                   {{1, 1}, "Nf6", MovePlacement::Extended, {1, 2}}});
    ASSERT_EQ(game.Own().size(), 1u);
    const TextRange own = game.Own()[0];
    // The range holds more than the moves: also the parentheses and the "2... " that Nc6 needs
    // once a variation stands before it.
    EXPECT_EQ(game.Movetext().substr(own.from, own.to - own.from), "(2. Nc3 Nf6) 2... ");
    EXPECT_TRUE(game.IsOwn({1, 2}));
    EXPECT_FALSE(game.IsOwn({0, 3}));
}

// A text without a result gets none added, and a "*" stays behind the new moves. Black's first
// move takes its number from the set-up position: 40 gives "40... Kd7", then "41. e4".
TEST(GameEdits, MovesFromNothingAndFromASetUpPosition) {
    GameEdits empty("", StandardStart());
    EXPECT_EQ(PlayAll(empty, {{{0, 0}, "e4", MovePlacement::Extended, {0, 1}},
                              {{0, 1}, "c5", MovePlacement::Extended, {0, 2}}}),
              "1. e4 c5");
    GameStart start;
    start.kind = GameKind::SetUp;
    ASSERT_EQ(ReadFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 40", false, start.setUp), FenFault::None);
    GameEdits setUp("*", start);
    EXPECT_EQ(PlayAll(setUp, {{{0, 0}, "Kd7", MovePlacement::Extended, {0, 1}},
                              {{0, 1}, "e4", MovePlacement::Extended, {0, 2}}}),
              "40... Kd7 41. e4 *");
}

TEST(GameEdits, AMoveThatIsNotLegalThereIsRefused) {
    GameEdits game(Game, StandardStart());
    // Squares count from a1 by ranks of eight, so 24 is a4; the pawn on a2 is in the way.
    LegalMove rook{{0, 24, 0}, 0}; // Ra1-a4 at the start
    EXPECT_FALSE(game.Play({0, 0}, rook));
    EXPECT_EQ(game.Movetext(), Game);
}

} // namespace
