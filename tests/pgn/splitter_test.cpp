/*
 * Checks how PgnGameSplitter cuts a stream of PGN text into single games, handing each to a
 * callback. Most rules are rows of one table, and Split runs each row twice over: once with the
 * file in a single block and once in several small block sizes, with the same games expected. Feed
 * may be called any number of times, and Finish must follow, since the last game has no later tag
 * section to end it. Separate tests cover the sink for text before the first game, the size limit
 * and the end-of-file character.
 */
#include "gamesplitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Gathers the games that the splitter hands over, copying each view into a string inside the
// callback, so that nothing depends on how long the viewed text stays valid. The block size must
// be above 0, or the loop would never move on.
std::vector<std::string> Split(std::string_view file, size_t blockSize) {
    std::vector<std::string> games;
    PgnGameSplitter splitter([&](std::string_view text) { games.emplace_back(text); });
    // The last block may be shorter, as substr stops at the end of the file. An empty file is
    // never fed at all and goes straight to Finish.
    for (size_t at = 0; at < file.size(); at += blockSize)
        splitter.Feed(file.substr(at, blockSize));
    splitter.Finish();
    return games;
}

// A file and the exact text of each game expected from it, after line ends, NULs and byte order
// marks have been dealt with.
struct SplitCase {
    const char* name;
    std::string file;
    std::vector<std::string> games;
};

// Joining the expected games does not always give back the file: comments and escape lines before
// the first tag are dropped, as are byte order marks at a line start, and every line end reads as
// one line feed. A file of comments alone is still one game. An open comment ends only before a
// line that is wholly a tag pair: [B "2"] ends it, while [B "2"] with a word behind it stays
// inside. The row with NULs needs the s suffix, since a plain literal would stop at the first of
// them.
const SplitCase SplitCases[] = {
    {"ThreeGamesEachWithTagsAndTrailingBlankLine",
     "[A \"1\"]\n\n1. e4 1-0\n\n[B \"2\"]\n\n1. d4 0-1\n\n[C \"3\"]\n\n1. c4 *\n",
     {"[A \"1\"]\n\n1. e4 1-0\n\n", "[B \"2\"]\n\n1. d4 0-1\n\n", "[C \"3\"]\n\n1. c4 *\n"}},
    {"EmptyFileHoldsNoGame", "", {}},
    {"BlanksAloneHoldNoGame", " \n\t\n\r\n\f\v", {}},
    {"OneCharacterAmongBlanksIsAGame", " \n*\n", {" \n*\n"}},
    {"TagsOnlyIsOneGame", "[A \"1\"]\n[B \"2\"]\n", {"[A \"1\"]\n[B \"2\"]\n"}},
    {"TitleBeforeFirstTagIsAGame",
     "My games\n[A \"1\"]\n1. e4 *\n",
     {"My games\n", "[A \"1\"]\n1. e4 *\n"}},
    {"LeadingCommentIsNoGame",
     "{Opening codes} ; v2\n\n[A \"1\"]\n1. e4 *\n",
     {"[A \"1\"]\n1. e4 *\n"}},
    {"LeadingEscapeLinesAndBlanksAreNoGame",
     "%made by x\n\n% y\n{a}\n%\n[A \"1\"]\n1. e4 *\n",
     {"[A \"1\"]\n1. e4 *\n"}},
    {"LeadingCommentRunningIntoATagLineIsNoGame",
     "{open\n[A \"1\"]\n1. e4 *\n",
     {"[A \"1\"]\n1. e4 *\n"}},
    {"PercentInsideALineIsMovetext", " %x\n[A \"1\"]\n", {" %x\n", "[A \"1\"]\n"}},
    {"LeadingCommentThenAMoveIsAGame",
     "{x} 1. e4 *\n[A \"1\"]\n",
     {"{x} 1. e4 *\n", "[A \"1\"]\n"}},
    {"CommentOnlyFileIsOneGame", "{x}\n", {"{x}\n"}},
    {"CommentBetweenGamesStaysWithTheGameBefore",
     "[A \"1\"]\n*\n{x}\n[B \"2\"]\n",
     {"[A \"1\"]\n*\n{x}\n", "[B \"2\"]\n"}},
    {"GamesWithoutTagsBetweenStayOne", "1. e4 1-0\n1. d4 0-1\n", {"1. e4 1-0\n1. d4 0-1\n"}},
    {"ByteOrderMarkIsDropped", "\xEF\xBB\xBF[A \"1\"]\n1. e4 *\n", {"[A \"1\"]\n1. e4 *\n"}},
    {"ByteOrderMarkAloneIsAnEmptyFile", "\xEF\xBB\xBF", {}},
    {"PartOfAByteOrderMarkIsText",
     "\xEF\xBB[A \"1\"]\n1. e4 *\n",
     {"\xEF\xBB", "[A \"1\"]\n1. e4 *\n"}},
    // Files joined with cat carry the mark of each later file at the start of its first line.
    {"ByteOrderMarkOnALineOfItsOwnIsDropped", "[A \"1\"]\n\xEF\xBB\xBF\n", {"[A \"1\"]\n\n"}},
    {"ByteOrderMarkBeforeALaterGameIsDropped",
     "[A \"1\"]\n1. e4 *\n\xEF\xBB\xBF[B \"2\"]\n1. d4 *\n",
     {"[A \"1\"]\n1. e4 *\n", "[B \"2\"]\n1. d4 *\n"}},
    {"ByteOrderMarkAfterCrLfIsDropped",
     "[A \"1\"]\r\n1. e4 *\r\n\r\n\xEF\xBB\xBF[B \"2\"]\r\n1. d4 *\r\n",
     {"[A \"1\"]\n1. e4 *\n\n", "[B \"2\"]\n1. d4 *\n"}},
    {"ByteOrderMarkAfterALoneCrIsDropped",
     "[A \"1\"]\r1. e4 *\r\xEF\xBB\xBF[B \"2\"]\r1. d4 *\r",
     {"[A \"1\"]\n1. e4 *\n", "[B \"2\"]\n1. d4 *\n"}},
    {"ByteOrderMarkBeforeATagLineEndsAnOpenComment",
     "1. e4 {open\n\xEF\xBB\xBF[B \"2\"]\n1. d4 *\n",
     {"1. e4 {open\n", "[B \"2\"]\n1. d4 *\n"}},
    {"ByteOrderMarkInsideALineIsText",
     "[A \"1\"]\n1. e4 \xEF\xBB\xBF*\n[B \"\xEF\xBB\xBF\"]\n",
     {"[A \"1\"]\n1. e4 \xEF\xBB\xBF*\n", "[B \"\xEF\xBB\xBF\"]\n"}},
    {"SecondByteOrderMarkAtALineStartIsText",
     "[A \"1\"]\n1. e4 *\n\xEF\xBB\xBF\xEF\xBB\xBF[B \"2\"]\n",
     {"[A \"1\"]\n1. e4 *\n\xEF\xBB\xBF", "[B \"2\"]\n"}},
    {"PartOfAByteOrderMarkAtALineStartIsText",
     "[A \"1\"]\n1. e4 *\n\xEF\xBB[B \"2\"]\n\xEF",
     {"[A \"1\"]\n1. e4 *\n\xEF\xBB", "[B \"2\"]\n\xEF"}},
    {"ByteOrderMarkAtTheEndIsDropped",
     "[A \"1\"]\n1. e4 *\n\xEF\xBB\xBF",
     {"[A \"1\"]\n1. e4 *\n"}},
    {"OtherHighBytesBeforeFirstTagAreAGame",
     "\xC3\xA9\n[A \"1\"]\n1. e4 *\n",
     {"\xC3\xA9\n", "[A \"1\"]\n1. e4 *\n"}},
    {"CrLfReadsAsLf",
     "[A \"1\"]\r\n\r\n1. e4 *\r\n[B \"2\"]\r\n1. d4 *\r\n",
     {"[A \"1\"]\n\n1. e4 *\n", "[B \"2\"]\n1. d4 *\n"}},
    {"LoneCarriageReturnEndsALine", "1. e4\re5 *", {"1. e4\ne5 *"}},
    {"CarriageReturnBeforeCrLfIsALineOfItsOwn", "1. e4\r\r\ne5 *", {"1. e4\n\ne5 *"}},
    {"CarriageReturnOnlyFile",
     "[A \"1\"]\r\r1. e4 {a\r[b} *\r[B \"2\"]\r1. d4 *\r",
     {"[A \"1\"]\n\n1. e4 {a\n[b} *\n", "[B \"2\"]\n1. d4 *\n"}},
    {"LineFeedBeforeCarriageReturnIsTwoLineEnds", "1. e4\n\re5 *", {"1. e4\n\ne5 *"}},
    {"CtrlZEndsTheFile", "[A \"1\"]\n1. e4 *\n\x1A[B \"2\"]\n1. d4 *\n", {"[A \"1\"]\n1. e4 *\n"}},
    {"NulReadsAsSpace",
     "[A \"1\"]\n1. e4 1/2-1/2\0\0\n[B \"2\"]\n1. d4 *\n"s,
     {"[A \"1\"]\n1. e4 1/2-1/2  \n", "[B \"2\"]\n1. d4 *\n"}},
    {"BracketInMovetextEndsTheGame", "1. e4 [x] e5", {"1. e4 ", "[x] e5"}},
    {"BracketInBraceCommentIsComment",
     "[A \"1\"]\n1. e4 { [%clk 0:05:00] } e5 {[#]} *\n[B \"2\"]\n1. d4 *\n",
     {"[A \"1\"]\n1. e4 { [%clk 0:05:00] } e5 {[#]} *\n", "[B \"2\"]\n1. d4 *\n"}},
    {"BracketInLineCommentIsComment",
     "1. e4 ; see [2]\ne5 *\n[B \"2\"]\n",
     {"1. e4 ; see [2]\ne5 *\n", "[B \"2\"]\n"}},
    {"BracketAfterLineCommentEndsTheGame",
     "1. e4 ; note\n[B \"2\"]\n",
     {"1. e4 ; note\n", "[B \"2\"]\n"}},
    {"SemicolonInBraceCommentOpensNoLineComment",
     "1. e4 {a;b} [B \"2\"]\n",
     {"1. e4 {a;b} ", "[B \"2\"]\n"}},
    {"CommentAsFirstMovetext",
     "[A \"1\"]\n{Annotated [by] me} 1. e4 *\n",
     {"[A \"1\"]\n{Annotated [by] me} 1. e4 *\n"}},
    {"UnclosedCommentEndsBeforeATagPairLine",
     "[A \"1\"]\n1. e4 {open\n\n[B \"2\"]\n[C \"3\"]\n\n1. d4 *\n",
     {"[A \"1\"]\n1. e4 {open\n\n", "[B \"2\"]\n[C \"3\"]\n\n1. d4 *\n"}},
    {"TagPairLineAtEndOfFileEndsTheComment",
     "1. e4 {open\n[B \"2\"]",
     {"1. e4 {open\n", "[B \"2\"]"}},
    {"TagPairLineWithEscapedQuote",
     "1. e4 {open\n[B \"a\\\"b\"]\n1. d4 *\n",
     {"1. e4 {open\n", "[B \"a\\\"b\"]\n1. d4 *\n"}},
    {"BracketLineThatIsNoTagPairStaysInTheComment",
     "1. e4 {see\n[the note] or\n[B \"2\"] more\n[B \"2\"\n[B 2]\n[ B \"2\"]\n[B\"2\"]\n} e5 *\n",
     {"1. e4 {see\n[the note] or\n[B \"2\"] more\n[B \"2\"\n[B 2]\n[ B \"2\"]\n[B\"2\"]\n} e5 "
      "*\n"}},
    {"BracketNotAtLineStartStaysInTheComment",
     "1. e4 {x [B \"2\"]\n} e5 *\n",
     {"1. e4 {x [B \"2\"]\n} e5 *\n"}},
    {"CommentClosedInsideABracketLineEndsAtTheNextBracket",
     "1. e4 {x\n[a}[B \"2\"]\n",
     {"1. e4 {x\n[a}", "[B \"2\"]\n"}},
    {"QuotedValueHoldsBrackets",
     "[Event \"USSR-World [board 2]\"]\n1. e4 *\n[B \"2\"]\n",
     {"[Event \"USSR-World [board 2]\"]\n1. e4 *\n", "[B \"2\"]\n"}},
    {"EscapedQuoteStaysInValue",
     "[Event \"a \\\"]\\\" b\"]\n1. e4 *\n",
     {"[Event \"a \\\"]\\\" b\"]\n1. e4 *\n"}},
    {"EscapedBackslashEndsBeforeQuote",
     "[Event \"a\\\\\"]\n1. e4 *\n",
     {"[Event \"a\\\\\"]\n1. e4 *\n"}},
    {"UnclosedQuoteEndsAtLineEnd",
     "[Event \"open]\n[Site \"x\"]\n\n1. e4 *\n[B \"2\"]\n1. d4 *\n",
     {"[Event \"open]\n[Site \"x\"]\n\n1. e4 *\n", "[B \"2\"]\n1. d4 *\n"}},
    {"BracketInsideTagPairIsOrdinary", "[Event [x]\n1. e4 *\n", {"[Event [x]\n1. e4 *\n"}},
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, WholeFile) {
    // One more than the size makes the whole file a single block and keeps the block size above 0
    // for the empty file.
    EXPECT_EQ(Split(GetParam().file, GetParam().file.size() + 1), GetParam().games);
}

// A streaming reader feeds blocks of any size; the games must not depend on where they end.
TEST_P(SplitTest, InBlocks) {
    // Small blocks break up what the splitter must recognise as one: with size 2 a byte order mark
    // at the start arrives as two bytes and then one, and with size 1 each CR LF pair is parted.
    // The splitter must carry its state from one Feed to the next.
    for (size_t blockSize : {1, 2, 3, 5, 8}) {
        EXPECT_EQ(Split(GetParam().file, blockSize), GetParam().games) << "blocks of " << blockSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, SplitTest, ::testing::ValuesIn(SplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitterTest, PreambleGoesToItsOwnSink) {
    std::vector<std::string> games, preambles;
    // With a second callback, the comment before the first tag goes there, its line end included,
    // and not to the games.
    PgnGameSplitter splitter([&](std::string_view text) { games.emplace_back(text); },
                             [&](std::string_view text) { preambles.emplace_back(text); });
    // Only text before the first game is a preamble. The second comment stands after a game has
    // begun, so it stays with that game.
    splitter.Feed("{Foreword}\n[A \"1\"]\n1. e4 *\n{not a preamble}\n[B \"2\"]\n");
    splitter.Finish();
    EXPECT_EQ(preambles, std::vector<std::string>{"{Foreword}\n"});
    EXPECT_EQ(games,
              (std::vector<std::string>{"[A \"1\"]\n1. e4 *\n{not a preamble}\n", "[B \"2\"]\n"}));
}

// A game past the limit is handed over cut short, holding no more than the limit, and the
// games around it are whole.
TEST(SplitterTest, AGamePastTheLimitIsCutShort) {
    // Ten times the limit set below, so the middle game is past it wherever the blocks end.
    const std::string comment(1000, 'x');
    struct Case {
        const char* name;
        std::string file;
        std::vector<bool> cutShort;
    };
    // In the second case the long line has the form of a tag pair inside an open comment, where a
    // short one would end the comment and begin a new game. Three entries, not four, show that a
    // line past the limit begins none. In both cases the third game must still be found, so the
    // splitter has to follow the text that it no longer keeps.
    const Case cases[] = {
        {"long comment",
         "[A \"1\"]\n1. e4 *\n[B \"2\"]\n1. e4 {" + comment + "} *\n[C \"3\"]\n*\n",
         {false, true, false}},
        {"long line in an open comment",
         "[A \"1\"]\n1. e4 *\n[B \"2\"]\n1. e4 {\n[T \"" + comment + "\"]\n*\n[C \"3\"]\n*\n",
         {false, true, false}},
    };
    for (const Case& test : cases) {
        // The limit must hold both when the text trickles in and when the whole long game arrives
        // in one call.
        for (size_t blockSize : {size_t{7}, test.file.size()}) {
            std::vector<bool> cutShort;
            size_t longest = 0;
            // The callback asks the splitter about the game in hand, but it has to exist before
            // the splitter does. The pointer is therefore set after construction and before the
            // first Feed, and the callback runs only from Feed and Finish.
            const PgnGameSplitter* self = nullptr;
            PgnGameSplitter splitter([&](std::string_view text) {
                // Asked inside the callback, the answer belongs to the game being handed over; the
                // games on either side must answer false.
                cutShort.push_back(self->GameCutShort());
                longest = std::max(longest, text.size());
            });
            self = &splitter;
            splitter.LimitGameSize(100);
            for (size_t at = 0; at < test.file.size(); at += blockSize)
                splitter.Feed(std::string_view(test.file).substr(at, blockSize));
            splitter.Finish();
            EXPECT_EQ(cutShort, test.cutShort) << test.name << " in blocks of " << blockSize;
            // Checked over all the games, so the cut one too may hold at most 100 characters.
            EXPECT_LE(longest, 100u) << test.name;
        }
    }
}

TEST(SplitterTest, NothingIsReadAfterCtrlZ) {
    std::vector<std::string> games;
    PgnGameSplitter splitter([&](std::string_view text) { games.emplace_back(text); });
    // The character ends this block, so the splitter must remember across calls that the file is
    // over. The game comes out without it.
    splitter.Feed("1. e4 *\x1A");
    splitter.Feed("[B \"2\"]\n1. d4 *\n");
    splitter.Finish();
    EXPECT_EQ(games, std::vector<std::string>{"1. e4 *"});
}

} // namespace
