// The position index: every position of every main line found at its half-move, collisions
// told from the position itself, transpositions, set-up and Chess960 games, and the tree of
// moves with its counts and scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "dataman.h"
#include "fen_writer.h"
#include "pape.h"
#include "position_index.h"
#include "tagsection.h"
#include "temp_dir.h"

namespace {

const std::string Fixtures = TOLVAR_PGN_FIXTURES;
const std::string CorpusFixtures = TOLVAR_PGN_FIXTURES "/../corpus";

Position FromFen(const std::string& fen, bool chess960 = false) {
    Position position;
    EXPECT_EQ(ReadPositionFen(fen, chess960, position), FenFault::None) << fen;
    return position;
}

const std::string AfterSicilian3d4 = "rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq -";
// After 1. e4 c5 2. Nf3 d6: four half-moves, White to move.
const std::string AfterSicilian2d6 = "rnbqkbnr/pp2pppp/3p4/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -";
// After 1. d4 d5 2. c4 e6 3. Nc3: five half-moves, in whatever order these moves are played.
const std::string QueensKnight = "rnbqkbnr/ppp2ppp/4p3/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR b KQkq -";

bool Reaches(const std::vector<GameReach>& reaching, int game, int halfMove) {
    return std::any_of(reaching.begin(), reaching.end(), [&](const GameReach& r) {
        return r.game == game && r.halfMove == halfMove;
    });
}

// The half-moves of a game as the move bar reaches them, and the position at each, by the
// engine's own stepping.
std::vector<Position> PlainReplay(const pgnDataMan& store, int game) {
    ParseAndPlayEngine engine;
    const char* text = store.GetpHeader(game);
    // GetpHeader points at the tags with the movetext behind them, so the length of the tag
    // section leads to the moves.
    engine.Reset(text + ScanTagSection(text), store.GetGameStart(game));
    std::vector<Position> positions;
    if (!engine.GetStart().Playable()) return positions;
    int code = 0;
    const int counted = engine.CountMoves(&code);
    // With these two codes the last half-move to step to is one less than the count; with any
    // other it is the count itself. The loop below still stops early where the engine cannot get
    // there.
    const int last =
        code == CountNoError || code == CountMovesAfterGameOver ? counted - 1 : counted;
    engine.Reset();
    // k = 0 is the start position, so an index into the result is a half-move number.
    for (int k = 0; k <= last; ++k) {
        if (engine.SetPositionToMove(k) != 0) break;
        positions.push_back(engine.GetPosition());
    }
    return positions;
}

TEST(PositionIndex, FindsEveryPositionOfAPlainReplayAtItsHalfMove) {
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(CorpusFixtures + "/Kasparov.pgn"), "0: file loaded");
    PositionIndex index;
    index.Build(store, 4);
    index.Wait();
    ASSERT_TRUE(index.Ready());
    // Each position is compared with those before it in its game, so the work grows with the
    // square of a game's length; the cap bounds the number of games.
    const int games = std::min(store.GetGameCount(), 300);
    size_t positions = 0;
    for (int game = 1; game <= games; ++game) {
        const std::vector<Position> replay = PlainReplay(store, game);
        const bool chess960 = store.GetGameStart(game).chess960;
        for (size_t k = 0; k < replay.size(); ++k) {
            // A game that reaches a position twice is listed where it first does.
            size_t first = k;
            for (size_t j = 0; j < k; ++j)
                if (SamePosition(replay[j], replay[k])) first = std::min(first, j);
            ASSERT_TRUE(Reaches(index.GamesReaching(replay[k], chess960), game, int(first)))
                << "game " << game << " half-move " << k << ": " << WriteFen(replay[k], 0, 1);
        }
        positions += replay.size();
    }
    // Empty replays would pass the loop without a single check; this total rules that out.
    EXPECT_GT(positions, size_t{20000});
    // The bound is 12 bytes a position and 16 a game: a million positions in 10000 games may take
    // 12160000 bytes.
    EXPECT_LE(index.MemoryUse(), 12 * index.PositionCount() + 16 * size_t(store.GetGameCount()));
}

// Q's key is forced onto P's: the games through Q must not pass for games through P, both where
// Q has a next move and where a game ends at Q.
Position CollidingFrom, CollidingOnto;
// The index takes its keys from this function, so both globals have to be set before Build.
PositionKey ForcedKey(const Position& position, bool chess960) {
    return KeyOf(SamePosition(position, CollidingFrom) ? CollidingOnto : position, chess960);
}

TEST(PositionIndex, TellsAForcedCollisionFromThePosition) {
    TempDir dir;
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(dir.Write("c.pgn", "[Event \"1\"]\n\n1. e4 c5 2. Nf3 *\n\n"
                                                    "[Event \"2\"]\n\n1. d4 d5 2. c4 *\n\n"
                                                    "[Event \"3\"]\n\n1. d4 d5 *\n\n"
                                                    "[Event \"4\"]\n\n1. e4 c5 *\n")),
                 "0: file loaded");
    // Q comes after 1. d4 d5 and P after 1. e4 c5, both at half-move 2 with White to move, so
    // neither the place nor the side tells them apart.
    CollidingFrom = FromFen("rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq -");
    CollidingOnto = FromFen("rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -");
    // If the keys did not collide, the test would pass without testing anything.
    ASSERT_EQ(ForcedKey(CollidingFrom, false), KeyOf(CollidingOnto, false));
    PositionIndex index(ForcedKey);
    index.Build(store, 2);
    index.Wait();
    const std::vector<GameReach> reaching = index.GamesReaching(CollidingOnto, false);
    // All four games share the key at half-move 2; games 2 and 3 must be dropped by comparing
    // positions.
    ASSERT_EQ(reaching.size(), 2u);
    EXPECT_TRUE(Reaches(reaching, 1, 2));
    EXPECT_TRUE(Reaches(reaching, 4, 2));
    const PositionTree tree = index.TreeOf(CollidingOnto, false);
    EXPECT_EQ(tree.reached.games, 2);
    // Game 4 ends at P and adds no move; a c4 here would come from game 2.
    ASSERT_EQ(tree.moves.size(), 1u);
    EXPECT_EQ(tree.moves[0].san, "Nf3");
    EXPECT_EQ(tree.moves[0].stats.games, 1);
}

class TreeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an index
        // that was not built.
        ASSERT_STREQ(store.LoadGames(Fixtures + "/index/tree.pgn"), "0: file loaded");
        index.Build(store, 3);
        index.Wait();
    }
    // Members are destroyed in reverse order: the index goes before the store it was built from.
    pgnDataMan store;
    PositionIndex index;
};

TEST_F(TreeFixture, CountsScoresRatingsAndYearsOfEachMove) {
    Position start;
    start.SetStart();
    const PositionTree tree = index.TreeOf(start, false);
    EXPECT_EQ(tree.reached.games, 6);
    ASSERT_EQ(tree.moves.size(), 3u);
    // Results need not add up to games: e4 has 1 + 1 + 1 = 3 results in 4 games, since "*" counts
    // as none. Its rating is (2400 + 2600) / 2 = 2500 over the two rated games. The array also
    // fixes the order of the moves, with the most played first.
    struct Expected {
        const char* san;
        int games, white, draws, black, rated, rating, year;
    };
    // 1. e4: 1-0 (2400), ½ (2600), 0-1 (no Elo), * (no Elo, no year); White's ratings count.
    const Expected expected[] = {{"e4", 4, 1, 1, 1, 2, 2500, 2001},
                                 {"c4", 1, 0, 0, 1, 1, 2700, 2010},
                                 {"d4", 1, 1, 0, 0, 1, 2500, 1980}};
    for (size_t i = 0; i < tree.moves.size(); ++i) {
        const TreeMove& move = tree.moves[i];
        SCOPED_TRACE(expected[i].san);
        EXPECT_EQ(move.san, expected[i].san);
        EXPECT_EQ(move.stats.games, expected[i].games);
        EXPECT_EQ(move.stats.whiteWins, expected[i].white);
        EXPECT_EQ(move.stats.draws, expected[i].draws);
        EXPECT_EQ(move.stats.blackWins, expected[i].black);
        EXPECT_EQ(move.stats.ratedGames, expected[i].rated);
        EXPECT_EQ(move.stats.AverageRating(), expected[i].rating);
        EXPECT_EQ(move.stats.latestYear, expected[i].year);
    }
    // Black's moves count Black's ratings.
    const PositionTree afterE4 =
        index.TreeOf(FromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -"), false);
    EXPECT_EQ(afterE4.reached.games, 4);
    ASSERT_EQ(afterE4.moves.size(), 2u);
    EXPECT_EQ(afterE4.moves[0].san, "c5");
    EXPECT_EQ(afterE4.moves[0].stats.games, 2);
    EXPECT_EQ(afterE4.moves[0].stats.AverageRating(), 2300);
    EXPECT_EQ(afterE4.moves[1].san, "e5");
    EXPECT_EQ(afterE4.moves[1].stats.ratedGames, 0);
}

TEST_F(TreeFixture, FindsTranspositions) {
    const Position position = FromFen(QueensKnight);
    const std::vector<GameReach> reaching = index.GamesReaching(position, false);
    ASSERT_EQ(reaching.size(), 2u);
    EXPECT_TRUE(Reaches(reaching, 4, 5));
    EXPECT_TRUE(Reaches(reaching, 5, 5));
    const PositionTree tree = index.TreeOf(position, false);
    EXPECT_EQ(tree.reached.games, 2);
    // The results are those of the games that reach the position, game 4 included, although it
    // plays no move from there.
    EXPECT_EQ(tree.reached.whiteWins, 1);
    EXPECT_EQ(tree.reached.blackWins, 1);
    // Game 4 ends there; game 5 goes on.
    ASSERT_EQ(tree.moves.size(), 1u);
    EXPECT_EQ(tree.moves[0].san, "Nf6");
}

TEST(PositionIndex, SetUpGamesTakePartAndChess960OnlyAmongItself) {
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(Fixtures + "/index/setup.pgn"), "0: file loaded");
    PositionIndex index;
    index.Build(store);
    index.Wait();
    const Position sicilian = FromFen(AfterSicilian2d6);
    const std::vector<GameReach> standard = index.GamesReaching(sicilian, false);
    ASSERT_EQ(standard.size(), 2u);
    EXPECT_TRUE(Reaches(standard, 1, 2)); // from its set-up position, two half-moves on
    EXPECT_TRUE(Reaches(standard, 4, 4));
    // The position is the same, and only the Chess960 flag keeps the two kinds apart: without it
    // game 2 would show among the standard games, and games 1 and 4 here.
    const std::vector<GameReach> chess960 = index.GamesReaching(sicilian, true);
    ASSERT_EQ(chess960.size(), 1u);
    EXPECT_TRUE(Reaches(chess960, 2, 4));
    // After both sides castle in Chess960.
    const Position castled = FromFen("bqnbrrkn/pppppp1p/6p1/8/8/6P1/PPPPPP1P/BQNBRRKN w - -", true);
    // The rights GEge name the rooks by their files, e and g, with the king on f between them.
    // Both castlings done, two half-moves on, give the position above at half-move 4.
    const PositionTree tree = index.TreeOf(
        FromFen("bqnbrkrn/pppppp1p/6p1/8/8/6P1/PPPPPP1P/BQNBRKRN w GEge -", true), true);
    ASSERT_EQ(tree.moves.size(), 1u);
    EXPECT_EQ(tree.moves[0].san, "O-O");
    EXPECT_TRUE(Reaches(index.GamesReaching(castled, true), 3, 4));
}

TEST(PositionKey, CountsTheEnPassantSquareOnlyWhereACaptureIsPossible) {
    // After 1. e4 no Black pawn stands beside: the square is as good as none.
    EXPECT_EQ(KeyOf(FromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"), false),
              KeyOf(FromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -"), false));
    // A pawn on d4 can take on e3.
    const std::string withTaker = "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq ";
    EXPECT_NE(KeyOf(FromFen(withTaker + "e3"), false), KeyOf(FromFen(withTaker + "-"), false));
    // The taker is pinned to its king by a rook on the rank: the capture is not legal.
    const std::string pinned = "8/8/8/8/R2pP2k/8/8/4K3 b - ";
    // The capture would take both the d4 and the e4 pawn off the rank and open the line from a4 to
    // h4, so looking at the taker alone does not find the pin.
    EXPECT_EQ(KeyOf(FromFen(pinned + "e3"), false), KeyOf(FromFen(pinned + "-"), false));
    // SamePosition has to follow the same rule as KeyOf, or positions with one key would be told
    // apart as a collision.
    EXPECT_TRUE(SamePosition(FromFen(pinned + "e3"), FromFen(pinned + "-")));
    EXPECT_FALSE(SamePosition(FromFen(withTaker + "e3"), FromFen(withTaker + "-")));
}

TEST(PositionIndex, IndexesTheGamesAsLoadedWhileTheStoreHoldsOthersInTheirPlace) {
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(CorpusFixtures + "/Kasparov.pgn"), "0: file loaded");
    PositionIndex index;
    Position start;
    start.SetStart();
    index.Build(store, 1);
    index.Wait();
    const PositionTree loaded = index.TreeOf(start, false);
    // Every game takes another movetext while the index is being built again.
    index.Build(store, 4);
    // The build may still be running here, so the index has to work from the loaded text and not
    // from what the store holds now.
    for (int game = 1; game <= store.GetGameCount(); ++game) store.ReplaceMovetext(game, "1. h4 *");
    index.Wait();
    const PositionTree tree = index.TreeOf(start, false);
    EXPECT_EQ(tree.reached.games, loaded.reached.games);
    ASSERT_EQ(tree.moves.size(), loaded.moves.size());
    // Had a new text been read, h4 would appear among the moves or take games from the others.
    for (size_t m = 0; m < tree.moves.size(); ++m) {
        EXPECT_EQ(tree.moves[m].san, loaded.moves[m].san);
        EXPECT_EQ(tree.moves[m].stats.games, loaded.moves[m].stats.games);
    }
}

TEST(PositionIndex, CancelledAndRebuiltForAnotherStore) {
    pgnDataMan big, small;
    ASSERT_STREQ(big.LoadGames(CorpusFixtures + "/Kasparov.pgn"), "0: file loaded");
    ASSERT_STREQ(small.LoadGames(Fixtures + "/index/tree.pgn"), "0: file loaded");
    PositionIndex index;
    index.Build(big, 2);
    // Atomic because the callback may run on another thread. Both are captured by reference, so
    // Wait has to return before they go out of scope.
    std::atomic<int> lastDone = -1;
    std::atomic<bool> readyAtLast = false;
    // There is no Wait after the first Build, so this one may find it still at work and has to
    // replace it.
    index.Build(small, 2, [&](int done, int games) {
        lastDone = done;
        // The index has to be ready before the last report goes out, so that a listener can query
        // it at once.
        if (done == games) readyAtLast = index.Ready();
    });
    index.Wait();
    ASSERT_TRUE(index.Ready());
    EXPECT_EQ(lastDone, 6);
    EXPECT_TRUE(readyAtLast);
    Position start;
    start.SetStart();
    EXPECT_EQ(index.TreeOf(start, false).reached.games, 6);
    // Cancel also discards a finished index: lookups then give an empty list.
    index.Cancel();
    EXPECT_FALSE(index.Ready());
    EXPECT_TRUE(index.GamesReaching(start, false).empty());
}

} // namespace
