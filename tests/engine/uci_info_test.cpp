// Reading the engine's info lines, and writing evaluations as players read them.
#include "score.h"
#include "uci_info.h"

#include <gtest/gtest.h>

namespace {

// The defaults are what a line means when it leaves a value out, so a row lists values only as far
// as its line goes, and a refused line stops at false.
struct InfoCase {
    const char* line;
    bool reads;
    int depth = 0, multipv = 1;
    bool mate = false;
    int score = 0;
    const char* pv = "";
};

TEST(UciInfo, ReadsTheValuesAndRefusesWhatDoesNotRead) {
    // An unknown word is passed over, as in "frobnicate depth 4", but a known one whose value is
    // missing or bad refuses the whole line: one unreadable move in pv is enough, however good the
    // depth before it.
    const InfoCase cases[] = {
        {"info depth 24 seldepth 33 multipv 2 score cp -31 nodes 4113060 nps 1284750 hashfull 530 "
         "tbhits 0 time 3201 pv e7e5 g1f3 b8c6",
         true, 24, 2, false, -31, "e7e5 g1f3 b8c6"},
        {"info depth 9 score mate -2 lowerbound nodes 10 pv h7h8q", true, 9, 1, true, -2, "h7h8q"},
        {"info depth 30 currmove e2e4 currmovenumber 1", true, 30},
        {"info string NNUE evaluation using nn-ad9b42354671.nnue enabled", true},
        {"info frobnicate depth 4 score cp 3", true, 4, 1, false, 3},
        {"  info   depth 2   score cp 7 ", true, 2, 1, false, 7},
        {"info depth seven score banana", false},
        {"info depth 5 score cp", false},
        {"info depth 5 score pawns 3", false},
        {"info depth 5 pv e2e4 hello", false},
        {"info depth 5 pv e7e8k", false},
        {"info multipv 0 depth 3", false},
        {"info nodes -5", false},
        {"info depth", false},
        {"bestmove e2e4", false},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<UciInfo> info = ReadInfoLine(QString::fromLatin1(c.line));
        // A mismatch leaves the test here, so the next line skips only the lines that were rightly
        // refused.
        ASSERT_EQ(info.has_value(), c.reads);
        if (!info) continue;
        EXPECT_EQ(info->depth, c.depth);
        EXPECT_EQ(info->multipv, c.multipv);
        EXPECT_EQ(info->mate, c.mate);
        EXPECT_EQ(info->scoreValue, c.score);
        EXPECT_EQ(info->pv.join(u' '), QString::fromLatin1(c.pv));
    }
}

TEST(UciInfo, NodesAndSpeedAreKept) {
    // The score of 0 is deliberate: hasScore has to tell it from a line with no score at all, as
    // in the last check.
    const std::optional<UciInfo> info = ReadInfoLine(u"info depth 1 nodes 20 nps 20000 score cp 0 pv e2e4");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nodes, 20);
    EXPECT_EQ(info->nps, 20000);
    EXPECT_TRUE(info->hasScore);
    EXPECT_FALSE(ReadInfoLine(u"info depth 3")->hasScore);
}

TEST(Evaluation, IsWrittenAsPlayersWriteIt) {
    // Centipawns become pawns with two decimals, so 1234 reads +12.34 and -5 keeps its leading
    // zeros. Zero has no sign. A negative mate keeps the plain hyphen, while a negative pawn score
    // takes U+2212.
    const struct {
        Score score;
        const char16_t* text;
    } cases[] = {
        {{Score::Kind::Centipawns, 31}, u"+0.31"},   {{Score::Kind::Centipawns, -120}, u"\u22121.20"},
        {{Score::Kind::Centipawns, 0}, u"0.00"},     {{Score::Kind::Centipawns, -5}, u"\u22120.05"},
        {{Score::Kind::Centipawns, 1234}, u"+12.34"}, {{Score::Kind::Mate, 3}, u"#3"},
        {{Score::Kind::Mate, -2}, u"#-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(EvaluationText(c.score), QString::fromUtf16(c.text));
}

TEST(Evaluation, WinningShareFollowsTheScore) {
    EXPECT_DOUBLE_EQ(WhiteWinningShare({Score::Kind::Centipawns, 0}), 0.5);
    EXPECT_DOUBLE_EQ(WhiteWinningShare({Score::Kind::Mate, 4}), 1.0);
    EXPECT_DOUBLE_EQ(WhiteWinningShare({Score::Kind::Mate, -1}), 0.0);
    // Three pawns up is held to a range and not to one value, so the curve may change within it.
    const double up = WhiteWinningShare({Score::Kind::Centipawns, 300});
    EXPECT_GT(up, 0.7);
    EXPECT_LT(up, 0.8);
    // The shares for a score and its opposite add up to 1, apart from rounding.
    EXPECT_NEAR(WhiteWinningShare({Score::Kind::Centipawns, -300}), 1 - up, 1e-12);
}

} // namespace
