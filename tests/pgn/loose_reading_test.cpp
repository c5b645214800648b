// Games written otherwise than standard notation has them are read as other programs read
// them: they play to their end and pass the check, and the strict check names what they write.
#include "loose_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamecheck.h"
#include "gamesplitter.h"
#include "gamestart.h"
#include "pape.h"

namespace {

struct LooseGame {
    const char* movetext;
    const char* fault;  // of the check, "" for none
    const char* strict; // of the strict check
};

TEST(LooseReading, GamesPlayToTheirEndAndTheStrictCheckNamesTheirSpellings) {
    const LooseGame games[] = {
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0", "", ""},
        {"1. e2-e4 e5 1-0", "", "Non-standard move text at move 1: e2-e4 (e4)"},
        {"1. e4 e5 2. Nf3 Nc6 3. Ne5 Nxe5 *", "", "Non-standard move text at move 3: Ne5 (Nxe5)"},
        {"1. e4 Nf6 2. e5 d5 3. exd6 e.p. cxd6 *", "",
         "Non-standard move text at move 3: exd6 e.p. (exd6)"},
        {"1. e4 Nf6 2. e5 d5 3. exd6 ep cxd6 *", "",
         "Non-standard move text at move 3: exd6 ep (exd6)"},
        {"1. e4 Nf6 2. e5 d5 3. exd6ep cxd6 *", "",
         "Non-standard move text at move 3: exd6ep (exd6)"},
        {"1. e4 e5 1/2", "", "Non-standard result at move 1: 1/2 (1/2-1/2)"},
        {"1. e4 e5 2. Nf3 0:1", "", "Non-standard result at move 2: 0:1 (0-1)"},
        {"1. e4 e5 2. d4 0-0 *", "Black's move 2 illegal", "Black's move 2 illegal"},
        // Elsewhere than at the end "1/2" is no result.
        {"1. e4 1/2 e5 *", "Black's move 1 illegal", "Black's move 1 illegal"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. 0-0 Nf6 *", "",
         "Non-standard move text at move 4: 0-0 (O-O)"},
        // Not every fault is a spelling: the first real one is named.
        {"1. e2e4 e5 2. Ke3 *", "White's move 2 illegal", "White's move 2 illegal"},
        {"1. e4 e5 2. -- Nc6 *", "White's move 2 illegal", "White's move 2 illegal"},
        {"1. Nf3 d5 2. d3 e5 3. Nd2 *", "White's move 3 illegal", "White's move 3 illegal"},
        // Variations are the variations check's.
        {"1. e4 e5 (1... -- 2. d4) 2. Nf3 *", "", ""},
    };
    for (const LooseGame& game : games) {
        SCOPED_TRACE(game.movetext);
        EXPECT_EQ(CheckGame(game.movetext, StandardStart()).message, game.fault);
        EXPECT_EQ(CheckGame(game.movetext, StandardStart(), true).message, game.strict);
    }
}

TEST(LooseReading, TheReplayPlaysLooseSpellingsAsTheirMoves) {
    ParseAndPlayEngine engine;
    const std::string text = "1. e2-e4 Nf6 2. e5 d5 3. exd6 e.p. {taken} cxd6 4. Ng1f3 Nc6 1/2";
    engine.Reset(text);
    int code = -1;
    const int count = engine.CountMoves(&code);
    EXPECT_EQ(code, CountNoError);
    EXPECT_EQ(count, 9);
    engine.Reset();
    ASSERT_EQ(engine.SetPositionToMove(5), 0);
    EXPECT_STREQ(engine.GetCurtok(), "exd6");
    EXPECT_EQ(engine.Comment, "taken\r\n");
    ASSERT_EQ(engine.SetPositionToMove(8), 0);
    EXPECT_STREQ(engine.GetCurtok(), "Nc6");
}

TEST(LooseReading, VariationsPassTheMoveAndReadLooseSpellings) {
    ParseAndPlayEngine engine;
    struct Case {
        const char* movetext;
        std::vector<std::string> faults, strict;
    };
    const Case cases[] = {
        {"1. e4 e5 2. Nf3 (2. -- Nc6 3. Nf3) Nc6 *",
         {},
         {"variation at move 2: Null move at move 2: --"}},
        {"1. e4 e5 2. Nf3 (2. Z0 d5) Nc6 *",
         {},
         {"variation at move 2: Null move at move 2: Z0 (--)"}},
        {"1. e4 e5 2. Nf3 Nc6 3. Bc4 (3. Ne5 Nxe5) Nf6 *",
         {},
         {"variation at move 3: Non-standard move text at move 3: Ne5 (Nxe5)"}},
        // A null move while in check is no move, nor are two in a row legal for the king.
        {"1. e4 e5 2. Qh5 (2. Bc4 Qh4 3. Bxf7+ --) d6 *",
         {"variation at move 2: Black's move 3 illegal"},
         {"variation at move 2: Black's move 3 illegal"}},
        {"1. Nf3 d5 2. d3 (2. Nc3 e5 3. Nb5) e5 3. Nc3 (3. Nd2) *",
         {"variation at move 3: White's move 3 illegal"},
         {"variation at move 3: White's move 3 illegal"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.movetext);
        for (const bool strict : {false, true}) {
            engine.Reset(test.movetext);
            std::vector<std::string> messages;
            for (const GameError& error : CheckVariations(engine, strict))
                messages.push_back(error.message);
            EXPECT_EQ(messages, strict ? test.strict : test.faults);
        }
    }
}

TEST(LooseReading, DroppedCastlingRightsAreNamedOnlyWhenStrict) {
    const GameStart start =
        ReadGameStart("[FEN \"rnbq1rk1/pppn1ppp/4p3/3pP3/1b1P4/2NB1N2/PPP2PPP/R1BQK2R w KQq - 0 "
                      "1\"]\n\n1. O-O *");
    ASSERT_EQ(start.kind, GameKind::SetUp);
    EXPECT_EQ(CheckGame("1. O-O *", start).message, "");
    EXPECT_EQ(CheckGame("1. O-O *", start, true).message,
              "Impossible castling right dropped at move 0: KQq (KQ)");
}

std::vector<std::string> Split(const std::string& file, size_t block) {
    std::vector<std::string> games;
    PgnGameSplitter splitter([&](std::string_view game) { games.emplace_back(game); });
    for (size_t at = 0; at < file.size(); at += block) splitter.Feed(file.substr(at, block));
    splitter.Finish();
    return games;
}

TEST(LooseReading, ACommentThatQuotesATagPairStartsNoGame) {
    const std::string quoting = "[Event \"a\"]\n\n1. e4 {a note that quotes\n[Event \"b\"]\nin a "
                                "comment} e5 *\n\n[Event \"c\"]\n\n1. d4 *\n";
    // A comment left open still ends its game at the next tag pair line: one that reaches a
    // brace, the next game or the end of the file before its closing brace.
    const std::string open = "[Event \"a\"]\n\n1. e4 {left open\n\n[Event \"b\"]\n\n1. d4 {x} "
                             "d5 *\n\n[Event \"c\"]\n\n1. c4 *\n";
    const std::string openToTheEnd = "[Event \"a\"]\n\n1. e4 {left open\n[Event \"b\"]\n\n1. d4\n";
    for (const size_t block : {size_t{1}, size_t{7}, size_t{4096}}) {
        SCOPED_TRACE(block);
        const std::vector<std::string> quoted = Split(quoting, block);
        ASSERT_EQ(quoted.size(), 2u);
        EXPECT_EQ(quoted[0].substr(13, 56),
                  "1. e4 {a note that quotes\n[Event \"b\"]\nin a comment} e5 *");
        EXPECT_EQ(Split(open, block).size(), 3u);
        const std::vector<std::string> toTheEnd = Split(openToTheEnd, block);
        ASSERT_EQ(toTheEnd.size(), 2u);
        EXPECT_EQ(toTheEnd[1], "[Event \"b\"]\n\n1. d4\n");
    }
}

} // namespace
