#include "zubmain.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The thread's position, which InitProgram, SetPosition and MakeStringMove work on.
Position& position = ThreadPosition();

struct Game {
    const char* name;
    const char* moves; // the move tokens, separated by spaces
};

// Each is replayed from the start; every move must be accepted.
const Game Games[] = {
    {"MorphyOperaGame1858",
     "e4 e5 Nf3 d6 d4 Bg4 dxe5 Bxf3 Qxf3 dxe5 Bc4 Nf6 Qb3 Qe7 Nc3 c6 Bg5 b5 Nxb5 cxb5 Bxb5 Nbd7 "
     "O-O-O Rd8 Rxd7 Rxd7 Rd1 Qe6 Bxd7 Nxd7 Qb8 Nxb8 Rd8"},
    {"AnderssenImmortal1851",
     "e4 e5 f4 exf4 Bc4 Qh4 Kf1 b5 Bxb5 Nf6 Nf3 Qh6 d3 Nh5 Nh4 Qg5 Nf5 c6 g4 Nf6 Rg1 cxb5 h4 Qg6 "
     "h5 Qg5 Qf3 Ng8 Bxf4 Qf6 Nc3 Bc5 Nd5 Qxb2 Bd6 Bxg1 e5 Qxa1 Ke2 Na6 Nxg7 Kd8 Qf6 Nxf6 Be7"},
    {"EnPassantCastlingUnderpromotion",
     "e4 Nf6 e5 d5 exd6 e6 dxc7 Be7 cxb8=N Rxb8 Nf3 O-O Be2 b5 O-O b4 a4 bxa3 Nc3 axb2 Rb1 "
     "bxc1=R Qxc1 Bb7 d4 Bxf3 Bxf3 Rc8"},
    {"CoordinateAndLongForms", "e2e4 e7-e5 Ng1-f3 Nb8c6 Bf1-b5 a7a6 Bb5xc6 d7xc6 0-0 Bc8-g4 h2h3 "
                               "Bg4xf3 Qd1xf3 Qd8-d7 d2-d3 0-0-0"},
};

TEST(WholeGames, EveryMoveOfARealScoreIsAccepted) {
    for (const Game& game : Games) {
        InitProgram();
        std::istringstream tokens(game.moves);
        std::string token;
        int halfMove = 0;
        while (tokens >> token) {
            ++halfMove;
            ASSERT_EQ(MakeStringMove(token.data()), 1)
                << game.name << ": half-move " << halfMove << " " << token;
        }
    }
}

TEST(WholeGames, FinalPositionsAreRight) {
    InitProgram();
    std::istringstream tokens(Games[0].moves);
    for (std::string token; tokens >> token;) ASSERT_EQ(MakeStringMove(token.data()), 1);
    EXPECT_EQ(position.board[59], 4); // the mating rook on d8
    EXPECT_EQ(position.color[59], 1);
    EXPECT_EQ(position.tomove, 2);
}

TEST(WholeGames, IllegalAndAmbiguousMovesAreRefused) {
    struct Case {
        const char* prefix;
        const char* refused;
        const char* accepted; // a legal alternative in the same position, if any
    };
    const Case cases[] = {
        {"e4 d6 d4 Nc6 Bb5", "Ne5", "a6"},                // the knight is pinned against its king
        {"f3 e5 g4 Qh4", "Kf2", nullptr},                 // mate: nothing is legal
        {"Nc3 Nc6 e3 e6", "Ne2", "Nge2"},                 // two knights reach e2
        {"e4 e5 Nf3 Nc6 Bc4 Nf6 d3 Bc5", "O-O-O", "O-O"}, // queen side still blocked
        {"e4 e5", "Ke3", "Ke2"},                          // not a king move
    };
    for (const Case& test : cases) {
        InitProgram();
        std::istringstream tokens(test.prefix);
        for (std::string token; tokens >> token;)
            ASSERT_EQ(MakeStringMove(token.data()), 1) << token;
        std::string refused = test.refused;
        EXPECT_EQ(MakeStringMove(refused.data()), 0) << test.prefix << " " << test.refused;
        if (test.accepted) {
            std::string accepted = test.accepted;
            EXPECT_EQ(MakeStringMove(accepted.data()), 1) << test.prefix << " " << test.accepted;
        }
    }
}

} // namespace
