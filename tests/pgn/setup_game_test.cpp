// Games from a set-up position: where they begin, their move numbers, Chess960, other variants,
// and whole files of them, real ones and ones that an independent rule engine played.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dataman.h"
#include "fen_reader.h"
#include "fen_writer.h"
#include "gamecheck.h"
#include "gamestart.h"
#include "pape.h"

namespace {

namespace fs = std::filesystem;

// The SetUp and FEN tags are written together or not at all, and Variant only when given. The
// final blank line closes the tag section, so movetext can be appended straight to the result.
std::string Tags(const std::string& fen, const std::string& variant = "") {
    std::string tags = "[Event \"E\"]\n";
    if (!variant.empty()) tags += "[Variant \"" + variant + "\"]\n";
    if (!fen.empty()) tags += "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n";
    return tags + "\n";
}

struct StartCase {
    const char* name;
    std::string tags;
    GameKind kind;
    bool chess960 = false;
};

class GameStartReading : public ::testing::TestWithParam<StartCase> {};

TEST_P(GameStartReading, FollowsTheFenAndVariantTags) {
    // Movetext follows the tags as in a real file, so the reader has to stop at the end of the tag
    // section by itself.
    const GameStart start = ReadGameStart(GetParam().tags + "1. e4 *\n");
    EXPECT_EQ(start.kind, GetParam().kind);
    EXPECT_EQ(start.chess960, GetParam().chess960);
    // A bad set-up and a foreign variant are the kinds that must not be played; the Chess960 flag
    // has no say in it.
    EXPECT_EQ(start.Playable(),
              GetParam().kind == GameKind::Standard || GetParam().kind == GameKind::SetUp);
}

// Black is to move, with 3 half-moves on the clock and move number 35. The counter test below
// relies on these numbers.
const char* const Endgame = "4k3/8/8/8/8/8/4P3/4K3 b - - 3 35";
// The rights name the rooks' files, since the king stands on b1 between rooks on a1 and c1. Read
// as standard chess, the same FEN stays playable but loses those rights.
const char* const Chess960 = "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w CAca - 0 1";

// The variant name is matched whatever its case or inner space, as "fischerandom", "chess 960" and
// "CHESS960" show. The third field is the expected kind, and the trailing true marks rows that
// must set the Chess960 flag.
INSTANTIATE_TEST_SUITE_P(
    Tags, GameStartReading,
    ::testing::Values(
        StartCase{"NoTags", "", GameKind::Standard},
        StartCase{"Fen", Tags(Endgame), GameKind::SetUp},
        StartCase{"FenWithoutSetUp", "[FEN \"" + std::string(Endgame) + "\"]\n\n", GameKind::SetUp},
        StartCase{"BadFen", Tags("4k3/8/8 w - - 0 1"), GameKind::BadSetUp},
        StartCase{"StandardVariant", Tags(Endgame, "Standard"), GameKind::SetUp},
        StartCase{"FromPosition", Tags(Endgame, "From Position"), GameKind::SetUp},
        StartCase{"Chess960", Tags(Chess960, "Chess960"), GameKind::SetUp, true},
        StartCase{"Fischerandom", Tags(Chess960, "fischerandom"), GameKind::SetUp, true},
        StartCase{"ChessSpace960", Tags(Chess960, "chess 960"), GameKind::SetUp, true},
        StartCase{"Chess960WithoutFen", Tags("", "CHESS960"), GameKind::Standard, true},
        // Its castling rights are dropped: no king stands on e1 or e8.
        StartCase{"Chess960KingOnB1AsStandard", Tags(Chess960), GameKind::SetUp},
        StartCase{"Crazyhouse", Tags("", "Crazyhouse"), GameKind::OtherVariant},
        StartCase{"Atomic", Tags(Endgame, "Atomic"), GameKind::OtherVariant},
        StartCase{"ThreeCheck", Tags("", "Three-check"), GameKind::OtherVariant},
        StartCase{"Horde", Tags("", "Horde"), GameKind::OtherVariant}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty error means that the game must pass. The count includes the result token, and the
// default -1 leaves it unchecked in rows whose game is meant to fail.
struct CheckCase {
    const char* name;
    const char* fen; // empty: the standard start
    const char* movetext;
    const char* error;
    int count = -1; // CountMoves, when the structure is sound
};

class SetUpGameCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SetUpGameCheck, NumbersItsMovesFromTheFen) {
    const CheckCase& test = GetParam();
    const std::string text = Tags(test.fen) + test.movetext;
    ParseAndPlayEngine engine;
    // The engine gets the bare movetext, while the start is read from tags and movetext together,
    // so the first number and the side to move can reach it through GameStart alone.
    engine.Reset(test.movetext, ReadGameStart(text));
    EXPECT_EQ(FindGameError(engine), test.error);
    if (test.count >= 0) {
        int code = -1;
        EXPECT_EQ(engine.CountMoves(&code), test.count);
        EXPECT_EQ(code, CountNoError);
    }
}

// The first two differ in White's e-pawn and the side to move but share number 35, so they show
// whether numbering follows the side as well as the FEN. The third adds the e3 en passant square
// and starts at 1.
const char* const BlackAt35 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 35";
const char* const WhiteAt35 = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 35";
const char* const BlackAt1 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// "35... e5 36. Nf3 Nc6 1-0" counts 4: three moves and the result. A number error names the last
// move that was in step, so 37 after 35 is reported at 35. In the en passant row, e4 passes the
// pawn on d4, which takes it on e3.
INSTANTIATE_TEST_SUITE_P(
    MoveNumbers, SetUpGameCheck,
    ::testing::Values(
        CheckCase{"BlackFirst", BlackAt35, "35... e5 36. Nf3 Nc6 1-0", "", 4},
        CheckCase{"BlackFirstWithDots", BlackAt35, "35. ... e5 36. Nf3 1-0", "", 3},
        CheckCase{"WhiteFirst", WhiteAt35, "35. e4 e5 36. Nf3 *", "", 4},
        CheckCase{"BlackFirstAtMoveOne", BlackAt1, "1... e5 2. Nf3 *", "", 3},
        CheckCase{"BlackFirstCapturesEnPassant", "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 50",
                  "50. e4 dxe3 51. Kd1 *", "", 4},
        CheckCase{"NumberedFromOne", BlackAt35, "1. e5 *", "Bad move number at move 35"},
        CheckCase{"NumberSkipped", BlackAt35, "35... e5 37. Nf3 *", "Bad move number at move 35"},
        CheckCase{"WhiteNumberSkipped", WhiteAt35, "35. e4 e5 37. Nf3 *",
                  "Bad move number at move 35"},
        CheckCase{"NoResult", BlackAt35, "35... e5 36. Nf3", "No game result at move 36"},
        CheckCase{"AfterTheResult", BlackAt35, "35... e5 1-0 36. Nf3",
                  "Moves after game over at move 36"},
        CheckCase{"WhiteIllegal", BlackAt35, "35... e5 36. Ke3 *", "White's move 36 illegal"},
        CheckCase{"BlackIllegal", BlackAt35, "35... e4 *", "Black's move 35 illegal"},
        CheckCase{"StandardStillFromOne", "", "1. e4 e5 2. Ke3 *", "White's move 2 illegal"},
        CheckCase{"BadSetUp", "8/8/8/8/8/8/8/8 w - - 0 1", "1. e4 *",
                  "Bad set-up position at move 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetUpGameCheck, AGameOfAnotherVariantIsNotJudged) {
    const std::string text = Tags("", "Atomic") + "1. e4 d5 2. Qh5 Qxd2+ 3. Kxd2 0-1";
    ParseAndPlayEngine engine;
    // The movetext is found by its first "1.", which does not occur in these tags. Qxd2+ is
    // illegal in standard chess because Black's own pawn on d5 blocks the queen, so the empty
    // error shows that the game was not judged.
    engine.Reset(text.c_str() + text.find("1."), ReadGameStart(text));
    EXPECT_EQ(FindGameError(engine), "");
    EXPECT_EQ(engine.SetPositionToMove(1), 1) << "no move is replayed";
    // Index 12 is e2, from 8 * 1 + 4, and 1 is a pawn: e4 was not carried out.
    EXPECT_EQ(engine.GetPosition().board[12], 1) << "the board stays at its start";
}

TEST(SetUpGameCheck, TheMoveCountersGoOnFromTheFen) {
    ParseAndPlayEngine engine;
    engine.Reset("35... Ke7 36. Kd2 *", ReadGameStart(Tags(Endgame)));
    EXPECT_EQ(engine.GetFullMoveNumber(), 35);
    EXPECT_EQ(engine.GetHalfMoveClock(), 3);
    // Two king moves raise the clock from 3 to 5. The move number rises once, after Black's Ke7,
    // and White's Kd2 leaves it at 36.
    ASSERT_EQ(engine.SetPositionToMove(2), 0);
    EXPECT_EQ(engine.GetFullMoveNumber(), 36);
    EXPECT_EQ(engine.GetHalfMoveClock(), 5);
    // Half-move 1 is Black's here, so the usual rule that odd half-moves are White's does not hold
    // for a game that starts with Black to move.
    EXPECT_EQ(engine.MoveNumberOf(1), 35);
    EXPECT_FALSE(engine.IsWhiteMove(1));
    EXPECT_EQ(engine.MoveNumberOf(2), 36);
    EXPECT_TRUE(engine.IsWhiteMove(2));
}

TEST(SetUpGameCheck, CopyPositionWritesTheCastlingRooksAsTheFenNamedThem) {
    // The first two must come back with K and Q letters. In the last two a second rook stands
    // further out on the same side, on h1 or a1, so K or Q would name the wrong rook and the file
    // letter has to survive.
    for (const char* fen : {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 3 20",
                            "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq - 0 1",
                            "4k3/8/8/8/8/8/8/1K4RR w G - 0 1", "4k3/8/8/8/8/8/8/RR4K1 b B - 0 1"}) {
        ParseAndPlayEngine engine;
        engine.Reset("*", ReadGameStart(Tags(fen, "Chess960")));
        EXPECT_EQ(
            WriteFen(engine.GetPosition(), engine.GetHalfMoveClock(), engine.GetFullMoveNumber()),
            fen);
    }
}

// The value of a tag of game i, or empty.
std::string TagOf(const pgnDataMan& store, int i, const std::string& name) {
    const std::string text = store.GetpHeader(i);
    const size_t at = text.find("[" + name + " \"");
    if (at == std::string::npos) return "";
    // The 3 stands for the bracket, the space and the opening quote: for Event the value starts 5
    // + 3 = 8 characters after the bracket. It ends at the next quote, so an escaped quote inside
    // a value would cut it short.
    const size_t start = at + name.size() + 3;
    return text.substr(start, text.find('"', start) - start);
}

// Castling rights and the side to move count as part of the position, but the en passant square,
// the clock and the move number are not compared.
bool SamePosition(const Position& replayed, const Position& expected) {
    for (int sq = 0; sq < 64; ++sq)
        if (replayed.board[sq] != expected.board[sq] || replayed.color[sq] != expected.color[sq])
            return false;
    for (int side = 1; side <= 2; ++side)
        for (const CastleSide which : {QueenSide, KingSide})
            if (replayed.MayCastle(side, which) != expected.MayCastle(side, which)) return false;
    return replayed.tomove == expected.tomove;
}

class OracleGames : public ::testing::TestWithParam<const char*> {};

// Each game was played by chessops; its copy with one move spoilt says where it must fail.
TEST_P(OracleGames, ReachTheOraclesFinalPositionOrFailWhereSpoilt) {
    pgnDataMan store;
    ASSERT_STREQ(store.LoadGames(std::string(TOLVAR_PGN_FIXTURES) + "/setup/" + GetParam()),
                 "0: file loaded");
    // Without a lower bound, a file that loaded with few or no games would let the loop below pass
    // with little or nothing checked.
    ASSERT_GE(store.GetGameCount(), 100);
    ParseAndPlayEngine engine;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        // Adds the game's Event tag to each failure in this round, since one test runs through a
        // whole file.
        SCOPED_TRACE(TagOf(store, game, "Event"));
        const GameStart start = store.GetGameStart(game);
        ASSERT_EQ(start.kind, GameKind::SetUp);
        engine.Reset(store.GetpGame(game), start);
        // A game without an ExpectedError tag gives an empty string here, which is also the answer
        // for a game without faults, so both kinds share one check.
        EXPECT_EQ(FindGameError(engine), TagOf(store, game, "ExpectedError"));
        const std::string finalFen = TagOf(store, game, "FinalFEN");
        // Without a recorded final position there is nothing left to compare, so the game ends
        // with the error check.
        if (finalFen.empty()) continue;
        int code = 0;
        const int count = engine.CountMoves(&code);
        engine.Reset();
        // The count includes the result token, so the last real move is count - 1. The Reset
        // before it starts the replay from the set-up position again.
        ASSERT_EQ(engine.SetPositionToMove(count - 1), 0);
        FenPosition expected;
        // The FEN is read under the same rules as the game's start, so its castling letters are
        // understood in the same way for both positions.
        ASSERT_EQ(ReadFen(finalFen, start.chess960, expected), FenFault::None);
        EXPECT_TRUE(SamePosition(engine.GetPosition(), expected.position)) << finalFen;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OracleGames,
                         ::testing::Values("random-setup.pgn", "random-chess960.pgn"));

// Real lichess studies: every game replays to its end and passes, but for faults of the files.
struct RealFile {
    fs::path path;
    std::vector<std::string> faults; // "game: message"
};

// Gives one "game: message" entry for each faulty game, numbered from 1 as in the store. One
// engine serves the whole file and takes each game's text and start by Reset. A file that does not
// load is reported as a failure here, and the function still returns.
std::vector<std::string> FaultsOf(const fs::path& path) {
    pgnDataMan store;
    EXPECT_STREQ(store.LoadGames(path.string()), "0: file loaded") << path;
    std::vector<std::string> faults;
    ParseAndPlayEngine engine;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        const std::string error = FindGameError(engine);
        if (!error.empty()) faults.push_back(std::to_string(game) + ": " + error);
    }
    return faults;
}

TEST(RealSetUpGames, FixturesPassButForTheirFaults) {
    const std::string folder = std::string(TOLVAR_PGN_FIXTURES) + "/setup/";
    EXPECT_EQ(FaultsOf(folder + "lichess-zugzwang.pgn"), std::vector<std::string>{});
    // The game's FEN grants Black queen-side castling with its king on g8: the right is
    // dropped and the game played.
    EXPECT_EQ(FaultsOf(folder + "lichess-greek-gift.pgn"), std::vector<std::string>{});
}

TEST(RealSetUpGames, SharedStudiesPassButForTheirFaults) {
    const fs::path folder = TOLVAR_SETUP_GAMES;
    // These games lie outside the fixtures, so a machine without the folder skips the test instead
    // of failing it.
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no folder " << folder;
    // Confirmed by hand and by pgn-extract: a first move numbered 19 from a FEN of move 1, and
    // a Black move after a FEN with White to move. The two games whose castling rights the
    // pieces cannot have are played with those rights dropped.
    const std::vector<std::string> confirmed = {
        "lichess_study_lichess-practice-checkmate-patterns-iv_by_arex_2017.01.25.pgn 2: Bad move "
        "number at move 0",
        "lichess_study_lichess-practice-the-fork_by_arex_2017.01.29.pgn 1: White's move 1 illegal",
    };
    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".pgn") continue;
        ++files;
        for (const std::string& fault : FaultsOf(entry.path()))
            found.push_back(entry.path().filename().string() + " " + fault);
    }
    // Directory iteration has no fixed order, so the faults are sorted before they are compared.
    std::sort(found.begin(), found.end());
    // The exact number of files guards the list: a missing file without faults would otherwise go
    // unnoticed. It has to change together with the folder's contents.
    EXPECT_EQ(files, 28);
    EXPECT_EQ(found, confirmed);
}

} // namespace
