/*
 * Replays short PGN movetexts through ParseAndPlayEngine and checks the outcome against literal
 * values or against a second, fresh engine. A text goes in by Reset, SetPositionToMove walks to a
 * half-move and answers 0 or the number of the half-move that could not be made, and then the
 * board, the current token and its comment are read back. A table of texts first pins down how
 * half-moves are counted; the replay tests then go forwards, backwards, past failures and beyond
 * the end of the text. No engine is shared between tests, so their order does not matter.
 */
#include "pape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "zubmain.h"

namespace {

// Ranks are the high part of the index and files the low part: "c6" gives 8 * 5 + 2 = 42, and "a1"
// gives 0. The name must be a lower-case file and a rank digit, since nothing is checked.
constexpr int Square(const char* name) {
    return 8 * (name[1] - '1') + (name[0] - 'a');
}

// The squares of the position an engine has reached.
using Squares = std::array<int16_t, 128>;

// Pieces fill entries 0 to 63 and their sides 64 to 127, so one == compares both boards. Side to
// move, castling rights and counters are left out, so two positions that differ in those alone
// compare equal.
Squares CurrentPosition(const ParseAndPlayEngine& engine) {
    const Position& position = engine.GetPosition();
    Squares squares{};
    std::copy(position.board, position.board + 64, squares.begin());
    std::copy(position.color, position.color + 64, squares.begin() + 64);
    return squares;
}

struct Occupant {
    int piece;
    int side;
    bool operator==(const Occupant&) const = default;
};

// GoogleTest prints through this operator, so a failed comparison shows piece and side instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Occupant& occupant) {
    return out << "piece " << occupant.piece << " of side " << occupant.side;
}

// These numbers must match what the engine stores in Position::board, and the sides below what it
// stores in Position::color. An empty square has 0 in both, hence the Occupant{0, 0} further down.
constexpr int Pawn = 1, Knight = 2, Rook = 4, Queen = 5, King = 6;
constexpr int White = 1, Black = 2;

Occupant On(const ParseAndPlayEngine& engine, const char* square) {
    const Squares squares = CurrentPosition(engine);
    const size_t index = static_cast<size_t>(Square(square));
    return {squares[index], squares[64 + index]};
}

// The position after the first half-moves of a movetext, replayed by a fresh engine.
Squares PositionAfter(const char* movetext, int halfMoves) {
    // A new engine has no earlier walk behind it, which makes its board a fair reference for one
    // that has stepped, failed or gone back. The check below is an EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    ParseAndPlayEngine engine;
    engine.Reset(movetext);
    EXPECT_EQ(engine.SetPositionToMove(halfMoves), 0);
    return CurrentPosition(engine);
}

struct CountCase {
    const char* name;
    const char* movetext;
    int count;
    int code;
};

// A result token counts as one more: four moves and "1-0" give 5, and a lone "1-0" gives 1. On a
// structural error the count stops at what came before it, so "1. e4 e5 3. Nf3" gives 2. The huge
// number is 2^32 + 1, which would wrap to a valid 1 in 32 bits and must still be refused.
const CountCase CountCases[] = {
    {"WholeGame", "1. e4 e5 2. Nf3 Nc6 1-0", 5, CountNoError},
    {"RepeatedNumberAfterComment", "1. e4 e5 2. Nf3 {Develops} 2... Nc6 1-0", 5, CountNoError},
    {"CommentRightAfterRepeatedNumber", "1. e4 e5 2. Nf3 2... {x} Nc6 1-0", 5, CountNoError},
    {"CommentBeforeFirstNumber", "{Annotated by X} 1. e4 e5 1-0", 3, CountNoError},
    {"CastlingWithZeros", "1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 0-0 5. d3 d6 *", 11, CountNoError},
    {"NoResult", "1. e4 e5", 2, CountNoGameResult},
    {"Empty", "", 0, CountNoGameResult},
    {"OnlyAResult", "1-0", 1, CountNoError},
    {"NumberOutOfStep", "1. e4 e5 3. Nf3 1-0", 2, CountBadMoveNumber},
    {"FirstNumberNotOne", "2. e4 e5 *", 0, CountBadMoveNumber},
    {"MoveBeforeFirstNumber", "e4 e5 *", 0, CountBadMoveNumber},
    {"HugeNumberIsNoMoveNumber", "4294967297. e4 *", 0, CountBadMoveNumber},
    {"MovesAfterResult", "1. e4 1-0 e5", 2, CountMovesAfterGameOver},
};

class CountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTest, CountsAndChecksTheStructure) {
    ParseAndPlayEngine engine;
    engine.Reset(GetParam().movetext);
    // No count code is -1, so the comparison below also fails if CountMoves leaves the variable
    // unwritten.
    int code = -1;
    EXPECT_EQ(engine.CountMoves(&code), GetParam().count);
    EXPECT_EQ(code, GetParam().code);
    // The count of a text needs no engine of the caller's and no rewind.
    const MoveCount count = CountMoves(GetParam().movetext);
    EXPECT_EQ(count.halfMoves, GetParam().count);
    EXPECT_EQ(count.code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Movetext, CountTest, ::testing::ValuesIn(CountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExplainErrorTest, NamesEveryCode) {
    // Codes 0 to 3 have texts of their own; the values just outside that range, -1 and 4, and one
    // further off share the fallback message.
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "No error"},
        {1, "No game result"},
        {2, "Bad move number"},
        {3, "Moves after game over"},
        {-1, "Bad argument to ExplainError"},
        {4, "Bad argument to ExplainError"},
        {7, "Bad argument to ExplainError"},
    };
    for (const auto& [code, message] : cases) EXPECT_STREQ(ExplainError(code), message) << code;
}

constexpr const char* FourMoves = "1. e4 e5 2. Nf3 Nc6 1-0";

TEST(ReplayTest, ForwardsToAnyHalfMove) {
    ParseAndPlayEngine engine;
    engine.Reset(FourMoves);
    EXPECT_EQ(engine.SetPositionToMove(4), 0);
    EXPECT_STREQ(engine.GetCurtok(), "Nc6");
    EXPECT_EQ(On(engine, "c6"), (Occupant{Knight, Black}));
    EXPECT_EQ(On(engine, "f3"), (Occupant{Knight, White}));
    EXPECT_EQ(On(engine, "e4"), (Occupant{Pawn, White}));
}

// The second engine plays after the first and before the first is read, so a board shared between
// them would show up as a wrong position in one of the two.
TEST(ReplayTest, TwoEnginesOnOneThreadKeepTheirOwnPositions) {
    ParseAndPlayEngine first, second;
    first.Reset(FourMoves);
    second.Reset("1. d4 d5 *");
    ASSERT_EQ(first.SetPositionToMove(4), 0);
    ASSERT_EQ(second.SetPositionToMove(2), 0);
    EXPECT_EQ(CurrentPosition(first), PositionAfter(FourMoves, 4));
    EXPECT_EQ(On(second, "e4"), (Occupant{0, 0}));
    EXPECT_EQ(On(second, "d4"), (Occupant{Pawn, White}));
}

TEST(ReplayTest, StepByStepEqualsOneJump) {
    ParseAndPlayEngine engine;
    engine.Reset(FourMoves);
    // Indexed by half-move: entry 0 is what the engine shows before a move is made, and entry 4 is
    // Black's second move.
    const std::vector<const char*> tokens = {"Start", "e4", "e5", "Nf3", "Nc6"};
    for (int halfMove = 0; halfMove <= 4; ++halfMove) {
        EXPECT_EQ(engine.SetPositionToMove(halfMove), 0);
        EXPECT_STREQ(engine.GetCurtok(), tokens[static_cast<size_t>(halfMove)]);
        EXPECT_EQ(CurrentPosition(engine), PositionAfter(FourMoves, halfMove)) << halfMove;
    }
}

TEST(ReplayTest, BackwardsReplaysFromTheStart) {
    ParseAndPlayEngine engine;
    engine.Reset(FourMoves);
    // Going to the end first makes each later request a step back, from 4 to 2 and then from 2 to
    // 0.
    engine.SetPositionToMove(4);
    EXPECT_EQ(engine.SetPositionToMove(2), 0);
    EXPECT_STREQ(engine.GetCurtok(), "e5");
    EXPECT_EQ(CurrentPosition(engine), PositionAfter(FourMoves, 2));
    EXPECT_EQ(engine.SetPositionToMove(0), 0);
    EXPECT_STREQ(engine.GetCurtok(), "Start");
    EXPECT_EQ(CurrentPosition(engine), PositionAfter("", 0));
}

TEST(ReplayTest, TokenAndAnnotationsFollowEveryStep) {
    struct Step {
        int halfMove;
        int failed;
        const char* token;
        const char* comment;
    };
    // One engine runs these steps in order, so each row depends on where the last one left it. A
    // comment belongs to the token it follows, and the one before move 1 to "Start". Braces and
    // variations end in a line break, while "$4 " ends in a space.
    const Step steps[] = {
        {0, 0, "Start", "Intro\r\n"},
        {2, 0, "e5", ""},
        {1, 0, "e4", "best by test\r\n"},
        {3, 0, "Nf3", "(2. f4 exf4)\r\n"},
        {4, 0, "Nc6", ""},
        {5, 5, "Qh9", "$4 "},
        // White is still to move after the failure, and cannot play Black's knight move.
        {6, 6, "Nf6", ""},
        {4, 0, "Nc6", ""},
        {0, 0, "Start", "Intro\r\n"},
    };
    ParseAndPlayEngine engine;
    engine.Reset("{Intro} 1. e4 {best by test} e5 2. Nf3 (2. f4 exf4) Nc6 3. Qh9 $4 Nf6 *");
    for (const Step& step : steps) {
        EXPECT_EQ(engine.SetPositionToMove(step.halfMove), step.failed) << step.halfMove;
        EXPECT_STREQ(engine.GetCurtok(), step.token) << step.halfMove;
        EXPECT_EQ(engine.Comment, step.comment) << step.halfMove;
    }
}

TEST(ReplayTest, SameHalfMoveTwiceGivesTheSamePosition) {
    ParseAndPlayEngine engine;
    engine.Reset(FourMoves);
    engine.SetPositionToMove(4);
    const Squares first = CurrentPosition(engine);
    EXPECT_EQ(engine.SetPositionToMove(4), 0);
    EXPECT_EQ(CurrentPosition(engine), first);
    EXPECT_STREQ(engine.GetCurtok(), "Nc6");
}

TEST(ReplayTest, StopsAtTheFirstMoveThatCannotBeMade) {
    ParseAndPlayEngine engine;
    engine.Reset("1. e4 e5 2. Ke3 Nc6 *");
    // A king on e1 cannot reach e3, so half-move 3 fails although 4 was asked for. The failed
    // token stays current, the board stays as it was after half-move 2, and Nc6 is not tried.
    EXPECT_EQ(engine.SetPositionToMove(4), 3);
    EXPECT_STREQ(engine.GetCurtok(), "Ke3");
    EXPECT_EQ(CurrentPosition(engine), PositionAfter("1. e4 e5", 2));
}

TEST(ReplayTest, AfterAFailureForwardsGoesOnFromTheNextToken) {
    ParseAndPlayEngine engine;
    engine.Reset("1. e4 e5 2. Qh9 Nf3 *");
    EXPECT_EQ(engine.SetPositionToMove(3), 3);
    // White is still to move, so the token after the failed one is White's.
    EXPECT_EQ(engine.SetPositionToMove(4), 0);
    EXPECT_STREQ(engine.GetCurtok(), "Nf3");
    // The failed token uses up half-move 3 but leaves no trace on the board, so the result equals
    // a text in which Qh9 was never written.
    EXPECT_EQ(CurrentPosition(engine), PositionAfter("1. e4 e5 2. Nf3", 3));
}

TEST(ReplayTest, AfterAFailureBackwardsReplaysFromTheStart) {
    ParseAndPlayEngine engine;
    engine.Reset("1. e4 e5 2. Qh9 Nf3 *");
    EXPECT_EQ(engine.SetPositionToMove(3), 3);
    EXPECT_EQ(engine.SetPositionToMove(1), 0);
    EXPECT_STREQ(engine.GetCurtok(), "e4");
    EXPECT_EQ(CurrentPosition(engine), PositionAfter("1. e4", 1));
}

TEST(ReplayTest, ResultTokenCannotBeMade) {
    ParseAndPlayEngine engine;
    engine.Reset("1. e4 1-0");
    // The result is the second token after "1. e4", so asking for 3 stops at 2 with "1-0" still
    // current.
    EXPECT_EQ(engine.SetPositionToMove(3), 2);
    EXPECT_STREQ(engine.GetCurtok(), "1-0");
}

TEST(ReplayTest, PromotionShowsTheMoveWithoutItsSuffix) {
    ParseAndPlayEngine engine;
    // The e-pawn captures its way over d5, c6 and b7 to a8, where half-move 9 promotes it. The
    // queen on a8 proves that the suffix was obeyed although the token no longer shows it.
    engine.Reset("1. e4 d5 2. exd5 c6 3. dxc6 Qb6 4. cxb7 Kd8 5. bxa8=Q *");
    EXPECT_EQ(engine.SetPositionToMove(9), 0);
    EXPECT_STREQ(engine.GetCurtok(), "bxa8");
    EXPECT_EQ(On(engine, "a8"), (Occupant{Queen, White}));
}

TEST(ReplayTest, CastlingWithZerosIsAMoveWhereverItStands) {
    ParseAndPlayEngine engine;
    // Black's 0-0 follows a White move and White's 0-0 follows a move number, so the zeros must
    // not be taken for a number or a result in either place.
    engine.Reset("1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. d3 0-0 5. 0-0 d6 *");
    EXPECT_EQ(engine.SetPositionToMove(10), 0);
    EXPECT_EQ(On(engine, "g8"), (Occupant{King, Black}));
    EXPECT_EQ(On(engine, "f8"), (Occupant{Rook, Black}));
    EXPECT_EQ(On(engine, "g1"), (Occupant{King, White}));
    EXPECT_EQ(On(engine, "f1"), (Occupant{Rook, White}));
}

TEST(ReplayTest, MissingMovesCannotBeMadeAndLeaveTheEngineUsable) {
    struct Case {
        const char* movetext;
        int halfMove;
        int failed;
        const char* token; // what the move label shows afterwards
    };
    // The answer is the first half-move that is missing, not the one asked for: "1. e4 e5 2."
    // asked for 4 gives 3. The label stays at "Start" if no move was made, and is null once the
    // text has run out after some moves.
    const Case cases[] = {
        {"", 1, 1, "Start"},
        {"1.", 1, 1, "Start"},
        {"1. e4 e5", 3, 3, nullptr},
        {"1. e4 e5 2.", 4, 3, nullptr},
    };
    for (const Case& c : cases) {
        ParseAndPlayEngine engine;
        engine.Reset(c.movetext);
        EXPECT_EQ(engine.SetPositionToMove(c.halfMove), c.failed) << c.movetext;
        EXPECT_EQ(engine.GetNextMove(), nullptr) << c.movetext;
        EXPECT_EQ(engine.MakeMove(nullptr), 0) << c.movetext;
        if (c.token)
            EXPECT_STREQ(engine.GetCurtok(), c.token) << c.movetext;
        else
            EXPECT_EQ(engine.GetCurtok(), nullptr) << c.movetext;
        // Going back to 0 must work after the failed request and the null move, and must bring
        // back the starting board.
        EXPECT_EQ(engine.SetPositionToMove(0), 0) << c.movetext;
        EXPECT_EQ(CurrentPosition(engine), PositionAfter("", 0)) << c.movetext;
    }
}

} // namespace
