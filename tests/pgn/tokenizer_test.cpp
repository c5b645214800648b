/*
 * Tests how ParseAndPlayEngine cuts movetext into tokens and gathers the annotations behind them.
 * Reset loads a text and already stands on its first token; GetNextToken moves on until
 * GetCurrentToken gives null, and Comment holds the annotations of the current token, so it is
 * read before the engine moves. A table of texts runs through CutAll, which turns such a walk into
 * a list that can be compared. Further tests cover what stays after the end or a new Reset,
 * engines working side by side, the functions that sort tokens by their text, and moves with their
 * signs still on.
 */
#include "pape.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// A token and the annotations gathered behind it.
struct Cut {
    std::string token;
    std::string comment;
    bool operator==(const Cut&) const = default;
};

// Stands in the namespace of Cut, where gtest finds it by argument-dependent lookup. PrintToString
// quotes and escapes, so the \r\n that ends a gathered comment is visible in a failure message.
std::ostream& operator<<(std::ostream& out, const Cut& cut) {
    return out << "{" << ::testing::PrintToString(cut.token) << ", "
               << ::testing::PrintToString(cut.comment) << "}";
}

// Walks the whole text and returns copies, which stay valid when the engine moves on or is reset.
// Reset already cuts the first token, hence the loop reads before it advances.
std::vector<Cut> CutAll(ParseAndPlayEngine& engine, const char* movetext) {
    std::vector<Cut> cuts;
    engine.Reset(movetext);
    for (; engine.GetCurrentToken(); engine.GetNextToken()) {
        // For "e4 {a} e5" Comment already holds "a\r\n" while e4 is current; once e5 is cut it is
        // empty again.
        cuts.push_back({engine.GetCurrentToken(), engine.Comment});
    }
    return cuts;
}

struct TokenCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* movetext;
    std::vector<Cut> cuts;
};

// A brace comment loses its braces and gains \r\n, a variation keeps its parentheses and gains
// \r\n, and a glyph has a space behind it unless the text ends there: "e4 {c} (v) $2 e5" gathers
// "c\r\n(v)\r\n$2 ". What the end of the text cuts off gets no \r\n, so "{open" gives "open",
// while a closed "(d4)" at the end still gets one. A line break inside an annotation becomes \r\n
// as well. Annotations before the first token are joined to those behind it.
const TokenCase TokenCases[] = {
    {"MoveNumbersMovesAndResult",
     "1. e4 e5 2. Nf3 Nc6 1-0",
     {{"1", ""}, {"e4", ""}, {"e5", ""}, {"2", ""}, {"Nf3", ""}, {"Nc6", ""}, {"1-0", ""}}},
    {"NumberGluedToMove", "1.e4", {{"1", ""}, {"e4", ""}}},
    {"RepeatedMoveNumber", "12... Nf6", {{"12", ""}, {"Nf6", ""}}},
    {"SignsAndGlyphsSeparate",
     "1. Nf3+ Qxf7# e4!? O-O-O 1/2-1/2",
     {{"1", ""}, {"Nf3", ""}, {"Qxf7", ""}, {"e4", ""}, {"O-O-O", ""}, {"1/2-1/2", ""}}},
    {"BraceComment", "e4!? {Good move} e5", {{"e4", "Good move\r\n"}, {"e5", ""}}},
    {"BraceCommentOverTwoLines", "e4 {a\nb} e5", {{"e4", "a\r\nb\r\n"}, {"e5", ""}}},
    {"RestOfLineComment", "e4 ; the rest\ne5", {{"e4", " the rest\r\n"}, {"e5", ""}}},
    {"NestedVariation", "e4 (1. d4 (1. c4) d5) e5", {{"e4", "(1. d4 (1. c4) d5)\r\n"}, {"e5", ""}}},
    {"VariationOverTwoLines", "e4 (d4\nd5) e5", {{"e4", "(d4\r\nd5)\r\n"}, {"e5", ""}}},
    {"CommentParenthesesInVariationDoNotCount",
     "e4 (14. Kh1 Bxf5 {in a game of 1992).}) e5",
     {{"e4", "(14. Kh1 Bxf5 {in a game of 1992).})\r\n"}, {"e5", ""}}},
    {"LineCommentParenthesesInVariationDoNotCount",
     "e4 (d4 ; see (2\nd5) e5",
     {{"e4", "(d4 ; see (2\r\nd5)\r\n"}, {"e5", ""}}},
    {"Glyphs", "e4 $1 $14 e5", {{"e4", "$1 $14 "}, {"e5", ""}}},
    {"AnnotationsInOrder", "e4 {c} (v) $2 e5", {{"e4", "c\r\n(v)\r\n$2 "}, {"e5", ""}}},
    {"EscapeLineIsBlankedUngathered", "e4 %junk e5\nd5", {{"e4", ""}, {"d5", ""}}},
    {"BraceCommentsDoNotNest", "e4 {a {b} c} e5", {{"e4", "a {b\r\n"}, {"c}", ""}, {"e5", ""}}},
    {"CommentBehindMoveNumberIsGathered", "2. {x} Nf3", {{"2", "x\r\n"}, {"Nf3", ""}}},
    {"CommentBehindRepeatedMoveNumberIsGathered", "12... {x} Nf6", {{"12", "x\r\n"}, {"Nf6", ""}}},
    {"CommentBehindFirstNumberIsShownAtStart",
     "1. {Opening remark} e4",
     {{"1", "Opening remark\r\n"}, {"e4", ""}}},
    {"AnnotationsBeforeFirstNumberAreShownAtStart",
     "{Annotated by X} $3 1. {Remark} e4",
     {{"1", "Annotated by X\r\n$3 Remark\r\n"}, {"e4", ""}}},
    {"UnclosedBraceCommentRunsToTheEnd", "e4 {open", {{"e4", "open"}}},
    {"UnclosedVariationRunsToTheEnd", "e4 (d4 (c4)", {{"e4", "(d4 (c4)"}}},
    {"VariationClosingAtTheEnd", "e4 (d4)", {{"e4", "(d4)\r\n"}}},
    {"GlyphAtTheEnd", "e4 $1", {{"e4", "$1"}}},
    {"LineCommentAtTheEnd", "e4 ;x", {{"e4", "x"}}},
    // Embedded commands are data: a comment of commands alone gathers nothing.
    {"OnlyACommand", "e4 { [%clk 0:05:00] } e5", {{"e4", ""}, {"e5", ""}}},
    {"OnlyCommands", "e4 {[%eval 0.31] [%clk 0:04:58]} e5", {{"e4", ""}, {"e5", ""}}},
    {"CommandThenWords", "e4 {[%eval 0.31] Good move} e5", {{"e4", "Good move\r\n"}, {"e5", ""}}},
    {"WordsThenCommand", "e4 {Good move [%clk 0:04:58]} e5", {{"e4", "Good move \r\n"}, {"e5", ""}}},
    {"WordsBetweenCommands",
     "e4 { [%csl Ra1,Gb2]\nSharp [%cal Ge2e4] now } e5",
     {{"e4", " Sharp now \r\n"}, {"e5", ""}}},
    {"BracketsThatAreNotCommands",
     "e4 {see [Ref 3], [%], [% clk], [%9 x] and [%clk[1]]} e5",
     {{"e4", "see [Ref 3], [%], [% clk], [%9 x] and [%clk[1]]\r\n"}, {"e5", ""}}},
    {"UnclosedCommandIsWords", "e4 {[%clk 0:05:00} e5", {{"e4", "[%clk 0:05:00\r\n"}, {"e5", ""}}},
    {"CommandsInAVariation",
     "e4 (d4 {[%clk 0:05:00]} d5 {ok [%eval 1.0]}) e5",
     {{"e4", "(d4 d5 {ok })\r\n"}, {"e5", ""}}},
    {"CommentGluedToMove", "e4{good} e5", {{"e4", "good\r\n"}, {"e5", ""}}},
    {"GlyphGluedToMove", "e4$1 e5", {{"e4", "$1 "}, {"e5", ""}}},
    {"VariationGluedToMove", "e5(1... c5) Nf3", {{"e5", "(1... c5)\r\n"}, {"Nf3", ""}}},
    {"LineCommentGluedToMove", "e4;note\ne5", {{"e4", "note\r\n"}, {"e5", ""}}},
    {"CommentGluedToMoveNumber", "1.{x}e4", {{"1", "x\r\n"}, {"e4", ""}}},
    {"CommentGluedToFirstToken", "1{x} e4", {{"1", "x\r\n"}, {"e4", ""}}},
    {"AnnotationsGluedInARow", "e4{a}(b)$2 e5", {{"e4", "a\r\n(b)\r\n$2 "}, {"e5", ""}}},
    {"MoveGluedBehindAComment", "e4 {a}e5", {{"e4", "a\r\n"}, {"e5", ""}}},
    {"StrayClosingParenthesisIsATokenOfItsOwn",
     "e4) e5 )Nf3",
     {{"e4", ""}, {")", ""}, {"e5", ""}, {")", ""}, {"Nf3", ""}}},
    {"ClosingBraceIsNoDelimiter", "e4 c} e5", {{"e4", ""}, {"c}", ""}, {"e5", ""}}},
    {"OnlySeparators", " \n. ", {}},
    {"Empty", "", {}},
};

class TokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenTest, CutsTokensAndGathersAnnotations) {
    // A fresh engine for each case keeps a Comment left by an earlier text from leaking in; Reset
    // may leave one standing, as the test on empty text below shows.
    ParseAndPlayEngine engine;
    EXPECT_EQ(CutAll(engine, GetParam().movetext), GetParam().cuts);
}

INSTANTIATE_TEST_SUITE_P(Movetext, TokenTest, ::testing::ValuesIn(TokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TokenizerTest, StartPositionShowsStartAndFirstAnnotations) {
    ParseAndPlayEngine engine;
    engine.Reset("{Intro} 1. e4 e5 *");
    // GetCurtok says "Start" although GetCurrentToken is already the 1 at this point: the two
    // answer different questions until the first move is made.
    EXPECT_STREQ(engine.GetCurtok(), "Start");
    EXPECT_EQ(engine.Comment, "Intro\r\n");
}

TEST(TokenizerTest, EmptyTextLeavesCommentAsItWas) {
    ParseAndPlayEngine engine;
    // The first Reset gathers "kept\r\n" behind the 1. The second finds no token, so nothing
    // replaces that text: when GetCurrentToken is null, Comment need not belong to the text loaded
    // last.
    engine.Reset("1. {kept} e4");
    engine.Reset("");
    EXPECT_EQ(engine.GetCurrentToken(), nullptr);
    EXPECT_STREQ(engine.GetCurtok(), "Start");
    EXPECT_EQ(engine.Comment, "kept\r\n");
}

TEST(TokenizerTest, NoTextIsAnEmptyMovetext) {
    ParseAndPlayEngine engine;
    // Null has to be taken as a text without tokens, and the calls that advance must then answer
    // with false or null.
    engine.Reset(nullptr);
    EXPECT_EQ(engine.GetCurrentToken(), nullptr);
    EXPECT_FALSE(engine.GetNextToken());
    EXPECT_EQ(engine.GetNextMove(), nullptr);
}

TEST(TokenizerTest, CutWithNoTokenLeftKeepsComment) {
    ParseAndPlayEngine engine;
    engine.Reset("1. e4 {last}");
    // After Reset the 1 is current. The first call moves to e4 and gathers {last}; the second
    // finds nothing, makes the current token null and leaves Comment alone, so the last annotation
    // can still be shown.
    EXPECT_TRUE(engine.GetNextToken());
    EXPECT_FALSE(engine.GetNextToken());
    EXPECT_EQ(engine.GetCurrentToken(), nullptr);
    EXPECT_EQ(engine.Comment, "last\r\n");
}

TEST(TokenizerTest, ResetCutsTheSameTokensAgain) {
    ParseAndPlayEngine engine;
    const char* movetext = "1. e4 {a} e5 (1... c5) 2. Nf3 *";
    // Both walks use the same engine, so a Reset that carried over the old position would make the
    // lists differ.
    EXPECT_EQ(CutAll(engine, movetext), CutAll(engine, movetext));
}

TEST(TokenizerTest, SourceTextIsNeverChanged) {
    ParseAndPlayEngine engine;
    const std::string movetext = "1. e4 {a} e5 (1... c5) $1 2. Nf3 *";
    // A copy with characters of its own, as a view into movetext would change along with it.
    // Writing an end mark behind a token in place, as strtok does, would fail here.
    const std::string copy = movetext;
    CutAll(engine, movetext.c_str());
    EXPECT_EQ(movetext, copy);
}

TEST(TokenizerTest, TwoEnginesOnOneThreadCutIndependently) {
    const char* first = "1. e4 {a} e5 2. Nf3 *";
    const char* second = "1. d4 d5 {b} 2. c4 (2. Nf3) e6 3. Nc3 1-0";
    ParseAndPlayEngine alone;
    const std::vector<Cut> firstAlone = CutAll(alone, first);
    const std::vector<Cut> secondAlone = CutAll(alone, second);

    ParseAndPlayEngine a, b;
    std::vector<Cut> firstCuts, secondCuts;
    a.Reset(first);
    b.Reset(second);
    // The two take turns, one cut each. The first text has 6 tokens and the second 9, so in the
    // last three rounds b cuts alone, and the checks for null keep a string from being built from
    // a null pointer. A cutting position shared between engines would mix the two texts here.
    while (a.GetCurrentToken() || b.GetCurrentToken()) {
        if (a.GetCurrentToken()) {
            firstCuts.push_back({a.GetCurrentToken(), a.Comment});
            a.GetNextToken();
        }
        if (b.GetCurrentToken()) {
            secondCuts.push_back({b.GetCurrentToken(), b.Comment});
            b.GetNextToken();
        }
    }
    EXPECT_EQ(firstCuts, firstAlone);
    EXPECT_EQ(secondCuts, secondAlone);
}

TEST(TokenizerTest, EnginesOnSeveralThreadsCutIndependently) {
    const std::string movetext = "1. e4 {a} e5 (1... c5 {b}) 2. Nf3 $1 Nc6 *";
    ParseAndPlayEngine reference;
    const std::vector<Cut> expected = CutAll(reference, movetext.c_str());
    // One counter for each thread, sized before the threads start: no two threads write the same
    // int, and the vector does not grow, so the references to its elements stay valid.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (int& failed : failures) {
        threads.emplace_back([&] {
            ParseAndPlayEngine engine;
            // Many rounds make it likely that the threads overlap; a single one could be over
            // before the next thread starts.
            for (int round = 0; round < 2000; ++round)
                failed += CutAll(engine, movetext.c_str()) != expected;
        });
    }
    // Joining comes before the counters are read and before the threads are destroyed, since
    // destroying a joinable std::thread ends the program.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(TokenizerTest, TerminationTokens) {
    for (const char* result : {"1-0", "0-1", "1/2-1/2", "*"})
        EXPECT_TRUE(PTermToken(result)) << result;
    // The whole token has to match: "1/2" is no result by itself, "1-0-" and "**" have a character
    // too many, and "0-0" is castling written with zeros.
    for (const char* other : {"1/2", "1-0-", "", "e4", "0-0", "**"})
        EXPECT_FALSE(PTermToken(other)) << other;
}

// The tests on terminated tokens answer as those on views, also for a view cut out of a
// longer text.
TEST(TokenizerTest, TwinsAgree) {
    for (const std::string token :
         {"1-0", "0-1", "1/2-1/2", "*", "1/2", "1-0-", "1-", "0-", "1/", "1/2-1/", "1/2-1/2x", "",
          "e4", "0-0", "0-0-0", "**", "*1", "12", "1", "0", "007", "1.", "12a", "a12", "1-1"}) {
        // The view ends where the token ends, but the characters go on without a zero byte
        // between. For the empty token "1-0" stands right at the start of the empty view, so a
        // function that read past the size would take it for a result.
        const std::string longer = token + "1-0 12";
        const std::string_view view(longer.data(), token.size());
        // c_str() chooses the overload for terminated text, the view the other. Agreement is all
        // that is checked here; which tokens are results is pinned down in TerminationTokens.
        EXPECT_EQ(PTermToken(token.c_str()), PTermToken(view)) << token;
        EXPECT_EQ(IsMoveNumber(token.c_str()), IsMoveNumber(view)) << token;
    }
}

} // namespace

namespace {

TEST(TokenizerTest, WrittenTokensKeepTheirSigns) {
    ParseAndPlayEngine engine;
    engine.Reset("1. e4!? e5 2. Qxf7# {x} exf8=Q+$1 O-O+(1. d4) Nf3.");
    // Taken before the first move, so the list begins with "Start". GetNextMove passes over the
    // move numbers, and GetWrittenToken keeps signs that GetCurrentToken cuts off: "Qxf7#" here,
    // "Qxf7" in the table above. A glyph or variation glued to a move and the full stop behind Nf3
    // are not part of it.
    std::vector<std::string> written{std::string(engine.GetWrittenToken())};
    while (engine.GetNextMove()) written.emplace_back(engine.GetWrittenToken());
    EXPECT_EQ(written, (std::vector<std::string>{"Start", "e4!?", "e5", "Qxf7#", "exf8=Q+",
                                                 "O-O+", "Nf3"}));
}

} // namespace
