#include "zubmain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

const char* const MovesOfAShortGame[] = {"e4", "d5", "exd5", "Qxd5", "Nc3", "Qa5", "Ke2"};

TEST(StartPosition, SquaresSideToMoveAndTables) {
    InitProgram();
    EXPECT_EQ(board[4], 6);
    EXPECT_EQ(color[4], 1);
    EXPECT_EQ(board[59], 5);
    EXPECT_EQ(color[59], 2);
    EXPECT_EQ(board[27], 0);
    EXPECT_EQ(color[27], 0);
    EXPECT_EQ(tomove, 1);
    EXPECT_EQ(opponent, 2);
    EXPECT_EQ(passsquare, -1);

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

TEST(StartPosition, PieceListsHoldTheKingFirstThenAscendingSquares) {
    InitProgram();
    EXPECT_EQ(pieces[1][0], 4);
    EXPECT_EQ(pieces[1][1], 0);
    EXPECT_EQ(pieces[1][15], 15);
    EXPECT_EQ(pieces[2][0], 60);
    EXPECT_EQ(pieces[2][1], 48);
    EXPECT_EQ(pieces[2][15], 63);
    EXPECT_EQ(piececount[1], 15);
    EXPECT_EQ(piececount[2], 15);
}

TEST(StartPosition, InitProgramAfterMovesRestoresEverything) {
    InitProgram();
    int16_t startBoard[64], startColor[64];
    std::copy(std::begin(board), std::end(board), startBoard);
    std::copy(std::begin(color), std::end(color), startColor);
    for (const char* text : MovesOfAShortGame) {
        char move[8];
        std::snprintf(move, sizeof move, "%s", text);
        ASSERT_EQ(MakeStringMove(move), 1) << text;
    }
    ASSERT_EQ(kingmoves[1], 1);
    InitProgram();
    EXPECT_TRUE(std::equal(std::begin(board), std::end(board), startBoard));
    EXPECT_TRUE(std::equal(std::begin(color), std::end(color), startColor));
    EXPECT_EQ(kingmoves[1], 0);
    EXPECT_EQ(passsquare, -1);
    EXPECT_EQ(tomove, 1);
    EXPECT_EQ(pieces[2][0], 60);
    EXPECT_EQ(pieces[1][15], 15);
}

} // namespace
