/*
 * Checks the state InitProgram sets up: the board, the side to move, the lookup tables and the
 * piece lists. It also checks that a second call clears what a played game has left behind.
 */
#include "zubmain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

// The thread's position, which InitProgram, SetPosition and MakeStringMove work on.
Position& position = ThreadPosition();

const char* const MovesOfAShortGame[] = {"e4", "d5", "exd5", "Qxd5", "Nc3", "Qa5", "Ke2"};

TEST(StartPosition, SquaresSideToMoveAndTables) {
    InitProgram();
    EXPECT_EQ(position.board[4], 6);
    EXPECT_EQ(position.color[4], 1);
    EXPECT_EQ(position.board[59], 5);
    EXPECT_EQ(position.color[59], 2);
    EXPECT_EQ(position.board[27], 0);
    EXPECT_EQ(position.color[27], 0);
    EXPECT_EQ(position.tomove, 1);
    EXPECT_EQ(position.opponent, 2);
    EXPECT_EQ(position.passsquare, -1);

    // The mailbox index of a square is 26 + 12 * rank + file, counted from 0: square 63 gives 26 +
    // 84 + 7 = 117. The 64 squares and 80 entries of -1 make 144.
    EXPECT_EQ(mailbox[26], 0);
    EXPECT_EQ(mailbox[117], 63);
    EXPECT_EQ(mailbox[38], 8);
    EXPECT_EQ(mailbox[25], -1);
    EXPECT_EQ(mailbox[118], -1);
    EXPECT_EQ(boxindex[63], 117);
    int offBoard = 0;
    for (int16_t entry : mailbox) offBoard += entry == -1;
    EXPECT_EQ(offBoard, 80);
}

// White's list starts 4, 0, 1, since the king is taken out of the ascending order. Piececount is
// 15, the index of the last entry, not the number of pieces.
TEST(StartPosition, PieceListsHoldTheKingFirstThenAscendingSquares) {
    InitProgram();
    EXPECT_EQ(position.pieces[1][0], 4);
    EXPECT_EQ(position.pieces[1][1], 0);
    EXPECT_EQ(position.pieces[1][15], 15);
    EXPECT_EQ(position.pieces[2][0], 60);
    EXPECT_EQ(position.pieces[2][1], 48);
    EXPECT_EQ(position.pieces[2][15], 63);
    EXPECT_EQ(position.piececount[1], 15);
    EXPECT_EQ(position.piececount[2], 15);
}

TEST(StartPosition, InitProgramAfterMovesRestoresEverything) {
    InitProgram();
    int16_t startBoard[64], startColor[64];
    std::copy(std::begin(position.board), std::end(position.board), startBoard);
    std::copy(std::begin(position.color), std::end(position.color), startColor);
    for (const char* text : MovesOfAShortGame) {
        char move[8];
        std::snprintf(move, sizeof move, "%s", text);
        ASSERT_EQ(MakeStringMove(move), 1) << text;
    }
    // Ke2 was the king's only move; the check proves there is something to reset.
    ASSERT_EQ(position.kingmoves[1], 1);
    InitProgram();
    EXPECT_TRUE(std::equal(std::begin(position.board), std::end(position.board), startBoard));
    EXPECT_TRUE(std::equal(std::begin(position.color), std::end(position.color), startColor));
    EXPECT_EQ(position.kingmoves[1], 0);
    EXPECT_EQ(position.passsquare, -1);
    EXPECT_EQ(position.tomove, 1);
    EXPECT_EQ(position.pieces[2][0], 60);
    EXPECT_EQ(position.pieces[1][15], 15);
}

} // namespace
