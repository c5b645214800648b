// The score as the text pane shows it, and where its moves stand.
#include "shown_score.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "glyphs.h"
#include "pape.h"
#include "platform/text_positions.h"
#include "variation_tree.h"

namespace {

// The sign of a glyph, or its plain form where the window's font has no such sign.
std::string Sign(long nag) {
    const std::string sign = GlyphSymbol(nag);
    EXPECT_TRUE(sign == (nag == 14 ? "\u2A72" : "\u2A71") || sign == (nag == 14 ? "+=" : "=+"));
    return sign;
}

ShownScore Shown(const std::string& movetext) {
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    return ShownScore(movetext, BuildVariationTree(engine));
}

std::string MoveText(const ShownScore& score, const ScoreMove* move) {
    if (!move) return "(none)";
    return score.Text().substr(move->from, move->to - move->from);
}

TEST(ShownScore, TextHasCrLfLinesGlyphSignsAndUtf8) {
    const struct {
        std::string movetext;
        std::string shown;
    } cases[] = {
        {"1. e4 e5\n2. Nf3 1-0\n", "1. e4 e5\r\n2. Nf3 1-0\r\n"},
        {"1. e4 $1 e5 $14 2. Nf3 $19 $146 $ $1x 1-0",
         "1. e4 ! e5 " + Sign(14) + " 2. Nf3 \u2212+ $146 $ $1x 1-0"},
        {"1. e4$2 e5 $5", "1. e4? e5 !?"},
        // Inside comments a dollar sign is a word.
        {"1. e4 {costs $1} e5 ; $2\n$3", "1. e4 {costs $1} e5 ; $2\r\n!!"},
        {"1. e4 {Caf\xE9} 1-0", "1. e4 {Caf\u00E9} 1-0"},
        {"1. e4 {Caf\u00E9} 1-0", "1. e4 {Caf\u00E9} 1-0"},
        {"", ""},
        // Commands are data: left out, with a comment that holds nothing else.
        {"1. e4 { [%clk 0:05:00] } 1... e5 {[%eval 0.2]}\n2. Nf3 {Good [%clk 0:04:58] move} 1-0",
         "1. e4 1... e5 \r\n2. Nf3 {Good move} 1-0"},
        {"1. e4 {[%clk 1:00]", "1. e4 "},
        {"1. e4 {[% not a command]} 1-0", "1. e4 {[% not a command]} 1-0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.movetext).Text(), c.shown) << c.movetext;
}

TEST(ShownScore, LongLinesAreBrokenAtBlanks) {
    std::string movetext;
    for (int move = 1; move <= 40; ++move) {
        movetext += std::to_string(move) + ". Nf3 { [%clk 0:05:00] } " + std::to_string(move) +
                    "... Nf6 { [%clk 0:05:00] } ";
    }
    movetext += "{A comment that is long enough to be broken somewhere inside itself, as words are} 1-0";
    const ShownScore score = Shown(movetext);
    const std::string& text = score.Text();
    size_t lineStart = 0;
    int lines = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", lineStart)) {
        EXPECT_LE(end - lineStart, 80u) << text.substr(lineStart, end - lineStart);
        lineStart = end + 2;
        ++lines;
    }
    EXPECT_LE(text.size() - lineStart, 80u);
    EXPECT_GT(lines, 5);
    // The moves are found where the breaks left them.
    for (int k = 1; k <= 80; ++k) {
        EXPECT_EQ(MoveText(score, score.MainLineMove(k)), k % 2 ? "Nf3" : "Nf6") << k;
    }
}

// Many files write lines of 81 to 90 characters; broken at 80, each would leave its last move
// alone on a line.
TEST(ShownScore, AFileLineALittleLongerThanUsualIsKeptWhole) {
    const std::string line81 =
        "16.g3 f5 17.Kh1 Qe7 18.Nxd5 cxd5 19.Bxd5+ Kh8 20.Ba3 Qd8 21.Bxb7 Rb8 22.Bxf8 Nxf8";
    const std::string line90 = line81 + " 23.Bc6 Q";
    const std::string line91 = line90 + "x";
    ASSERT_EQ(line81.size(), 81u);
    const struct {
        std::string movetext;
        std::string shown;
    } cases[] = {
        {line81 + "\n23.Bc6 1-0", line81 + "\r\n23.Bc6 1-0"},
        {line90 + "\n1-0", line90 + "\r\n1-0"},
        {line90, line90},
        {line91 + "\n1-0", line81.substr(0, 76) + "\r\nNxf8 23.Bc6 Qx\r\n1-0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.movetext).Text(), c.shown) << c.movetext;
}

TEST(ShownScore, MarksTheMainLineMovesAsWritten) {
    const ShownScore score = Shown("{Start} 1. e4 {A comment} e5!? $1\n2. Nf3 (2. f4 exf4) Nc6 "
                                   "3. Bb5+ a6 $6 1-0");
    EXPECT_EQ(score.MainLineMove(0), nullptr) << "the start position has no move";
    const char* expected[] = {"e4", "e5!?", "Nf3", "Nc6", "Bb5+", "a6"};
    for (int k = 1; k <= 6; ++k) {
        const ScoreMove* move = score.MainLineMove(k);
        ASSERT_NE(move, nullptr) << k;
        EXPECT_EQ(MoveText(score, move), expected[k - 1]) << k;
        EXPECT_FALSE(move->InVariation());
        EXPECT_EQ(move->halfMove, k);
    }
    EXPECT_EQ(score.MainLineMove(7), nullptr) << "past the last move";
}

TEST(ShownScore, VariationMovesAreMovesOfTheirOwnLine) {
    const ShownScore score = Shown("1. e4 e5 2. Nf3 (2. f4 exf4 (2... d5)) Nc6 1-0");
    std::vector<std::string> variation;
    for (const ScoreMove& move : score.Moves()) {
        if (move.InVariation()) variation.push_back(MoveText(score, &move) + "@" + std::to_string(move.halfMove));
    }
    EXPECT_EQ(variation, (std::vector<std::string>{"f4@3", "exf4@4", "d5@4"}));
    EXPECT_EQ(MoveText(score, score.MainLineMove(4)), "Nc6");
}

TEST(ShownScore, FindsTheMoveUnderAnyOfItsCharacters) {
    const std::string movetext = "1. e4 {x} e5\n2. Nf3 (2. f4) 1-0";
    const ShownScore score = Shown(movetext);
    const std::string& text = score.Text();
    const size_t nf3 = text.find("Nf3");
    for (size_t at = nf3; at < nf3 + 3; ++at) EXPECT_EQ(score.MoveAt(at), score.MainLineMove(3));
    EXPECT_EQ(score.MoveAt(nf3 + 3), nullptr) << "the blank after it";
    EXPECT_EQ(score.MoveAt(text.find('x')), nullptr) << "a comment";
    EXPECT_EQ(score.MoveAt(0), nullptr) << "a move number";
    const ScoreMove* f4 = score.MoveAt(text.find("f4"));
    ASSERT_NE(f4, nullptr);
    EXPECT_TRUE(f4->InVariation());
    EXPECT_EQ(score.MoveAt(text.size()), nullptr);
}

TEST(Glyphs, StandingAloneBetweenBlanksTheyAreShownAsSigns) {
    const struct {
        const char* text;
        std::string shown;
    } cases[] = {
        {"$1 $2 $3 $4 $5 $6 ", "! ? !! ?? !? ?! "},
        {"$10 $13 $14 $15 $16 $17 $18 $19",
         "= \u221E " + Sign(14) + " " + Sign(15) + " \u00B1 \u2213 +\u2212 \u2212+"},
        {"$7 $146 $0 $", "$7 $146 $0 $"},
        {"it costs$1 or $1.50\r\n$3", "it costs$1 or $1.50\r\n!!"},
        {"(9... Nb8 $10 10. d4 $13)", "(9... Nb8 = 10. d4 \u221E)"},
        {"\xE9 $1", "\u00E9 !"},
    };
    for (const auto& c : cases) EXPECT_EQ(GlyphsAsSymbols(c.text), c.shown) << c.text;
}

} // namespace

namespace {

// Over texts of every kind, long lines of Latin-1 among them: each byte of the movetext has its
// place in the shown text in order, and each move's range lies in it, apart from the others.
TEST(ShownScore, MovesStandInOrderWhateverTheText) {
    std::mt19937 random(15);
    const std::vector<std::string> pieces = {"e4", "Nf3", " ", " ", "\n", "{", "}", "(", ")",
                                             "1.", "2...", "$1", "$14", "\xE9", "\xC3\xA9",
                                             "[%clk 0:01]", "; x", "O-O+", "1-0", "Qxe8=N#"};
    for (int round = 0; round < 2000; ++round) {
        std::string movetext;
        const size_t count = random() % 120;
        for (size_t i = 0; i < count; ++i) movetext += pieces[random() % pieces.size()];
        const ShownScore score = Shown(movetext);
        size_t previous = 0;
        for (size_t at = 0; at <= movetext.size(); ++at) {
            ASSERT_GE(score.ShownOffset(at), previous) << ::testing::PrintToString(movetext);
            previous = score.ShownOffset(at);
        }
        size_t end = 0; // of the move before
        for (const ScoreMove& move : score.Moves()) {
            ASSERT_LT(move.from, move.to) << ::testing::PrintToString(movetext);
            ASSERT_LE(end, move.from) << ::testing::PrintToString(movetext);
            ASSERT_LE(move.to, score.Text().size());
            end = move.to;
        }
    }
}

} // namespace

namespace {

// Each move's range holds the move as written, the ranges stand apart in the order of the
// text, and a click anywhere in a range finds its move.
void ExpectMovesApartAndFound(const std::string& movetext, const std::vector<std::string>& moves) {
    const ShownScore score = Shown(movetext);
    std::vector<std::string> shown;
    const ScoreMove* before = nullptr;
    for (const ScoreMove& move : score.Moves()) {
        shown.push_back(MoveText(score, &move));
        EXPECT_LT(move.from, move.to) << movetext;
        if (before) {
            EXPECT_LE(before->to, move.from) << movetext;
        }
        for (size_t at = move.from; at < move.to; ++at) EXPECT_EQ(score.MoveAt(at), &move) << movetext;
        before = &move;
    }
    EXPECT_EQ(shown, moves) << movetext;
}

TEST(ShownScore, ReadsTheMovetextAsTheReplayDoes) {
    const struct {
        std::string movetext;
        std::vector<std::string> moves;
    } cases[] = {
        // An escape line hides what it holds, braces and parentheses too.
        {"1. e4 e5\n% {[%clk 0:01] a (\n2. Nf3 Nc6 1-0", {"e4", "e5", "Nf3", "Nc6"}},
        {"1. e4\n%{\n1... e5 2. Nf3 1-0", {"e4", "e5", "Nf3"}},
        // A rest-of-line comment hides a brace; a comment hides a semicolon.
        {"1. e4 ; {\ne5 {;} 2. Nf3 1-0", {"e4", "e5", "Nf3"}},
        // Written against the move, an annotation still ends it.
        {"1. e4{x}e5(1... c5)2. Nf3$1 Nc6;y\n3. Bb5 1-0", {"e4", "e5", "c5", "Nf3", "Nc6", "Bb5"}},
        // Signs end a move, and the next one may follow them straight away.
        {"1. e4+e5 2. Nf3#!Nc6 1-0", {"e4+", "e5", "Nf3#!", "Nc6"}},
        // A percent sign within a line is not an escape.
        {"1. e4 e5% 2. Nf3 1-0", {"e4", "e5", "Nf3"}},
    };
    for (const auto& c : cases) ExpectMovesApartAndFound(c.movetext, c.moves);
}

TEST(ShownScore, LongLatin1LinesKeepTheMovesApart) {
    std::string movetext = "{";
    for (int word = 0; word < 30; ++word) movetext += "\xE9t\xE9" " ";
    movetext += "} 1. e4 e5 2. Nf3 {Caf\xE9 cr\xE8me br\xFBl\xE9" "e \xE0 la fran\xE7" "aise, tr\xE8s "
                "d\xE9" "licieuse} Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 1-0";
    ExpectMovesApartAndFound(movetext, {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O",
                                        "Be7", "Re1", "b5", "Bb3", "d6"});
}

// Lines are counted in characters, whatever the bytes of the file or of the shown text.
TEST(ShownScore, LinesAreBrokenByTheirCharacters) {
    // Words of two characters: Latin-1, UTF-8 and ASCII.
    const std::string words[] = {"\xB0" "a", "\xE9" "a", "\u00E9a", "ab"};
    for (const std::string& word : words) {
        std::string movetext = "{";
        for (int count = 0; count < 60; ++count) movetext += word + " ";
        movetext += "} 1. e4 1-0";
        const std::string text = Shown(movetext).Text();
        const bool utf8 = true; // the shown text always is
        int longest = 0, lines = 0;
        for (size_t start = 0; start <= text.size(); ++lines) {
            const size_t end = std::min(text.find("\r\n", start), text.size());
            const std::string line = text.substr(start, end - start);
            longest = std::max(longest, CharactersBefore(line, utf8, line.size()));
            start = end + 2;
        }
        EXPECT_LE(longest, 80) << word;
        EXPECT_GE(longest, 78) << word;
        EXPECT_EQ(lines, 3) << word;
    }
}

} // namespace
