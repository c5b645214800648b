/*
 * Checks how a PGN store splits a text into games and hands out their parts. The fixture writes a
 * text to a temporary file, loads it and compares what comes back for a game number: the text as
 * held, the movetext alone, and the two forms converted for display. Numbers count from 1, and a
 * new load drops the games and replacements of the one before. The last tests load from memory
 * instead and replace a movetext, while the text as loaded can still be read.
 */
#include "dataman.h"
#include "tagsection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

using namespace std::string_literals;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Game 1 has two tags and movetext over two lines; game 3 has brackets inside a tag value and ends
// without a blank line. Several tests spell out these pieces, so a change here also changes their
// expected strings.
constexpr const char* ThreeGames =
    "[Event \"One\"]\n[Site \"Here\"]\n\n1. e4 e5\n2. Nf3 1-0\n\n"
    "[Event \"Two\"]\n\n1. d4 0-1\n\n"
    "[Event \"Three\"]\n[Note \"USSR-World [board 2]\"]\n\n1. c4 *\n";

class StoreTest : public ::testing::Test {
  protected:
    // Each call uses the same file name, so a test that loads twice replaces the file as well as
    // the games.
    std::string Load(std::string_view contents) {
        return store.LoadGames(dir.Write("games.pgn", contents));
    }
    TempDir dir;
    pgnDataMan store;
};

TEST_F(StoreTest, HoldsEveryGameWhole) {
    EXPECT_STREQ(Load(ThreeGames).c_str(), "0: file loaded");
    ASSERT_EQ(store.GetGameCount(), 3);
    // The header text runs on from the first tag through the movetext up to the next game's first
    // tag, blank lines included; it is not the tag section alone.
    EXPECT_STREQ(store.GetpHeader(1),
                 "[Event \"One\"]\n[Site \"Here\"]\n\n1. e4 e5\n2. Nf3 1-0\n\n");
    EXPECT_STREQ(store.GetpHeader(2), "[Event \"Two\"]\n\n1. d4 0-1\n\n");
    EXPECT_STREQ(store.GetpGame(1), "1. e4 e5\n2. Nf3 1-0\n\n");
    EXPECT_STREQ(store.GetpGame(3), "1. c4 *\n");
}

TEST_F(StoreTest, GameTextPointsIntoTheHeldText) {
    Load(ThreeGames);
    // EXPECT_EQ on two char pointers compares addresses, not characters. The tag line has 13
    // characters and two line feeds follow, so the movetext must start 15 bytes into the same
    // buffer; a copy with equal text would fail.
    EXPECT_EQ(store.GetpGame(2), store.GetpHeader(2) + std::string("[Event \"Two\"]\n\n").size());
}

TEST_F(StoreTest, ConversionsForTheWindow) {
    Load(ThreeGames);
    // Each line feed gains a carriage return here, while the converted header keeps bare line
    // feeds and stops after the blank line.
    EXPECT_STREQ(store.GetpConvertedGame(1), "1. e4 e5\r\n2. Nf3 1-0\r\n\r\n");
    EXPECT_STREQ(store.GetpConvertedHeader(1), "Event \"One\"\nSite \"Here\"\n\n");
    // Only the brackets of the tag pairs go; those inside a value stay.
    EXPECT_STREQ(store.GetpConvertedHeader(3),
                 "Event \"Three\"\nNote \"USSR-World [board 2]\"\n\n");
}

TEST_F(StoreTest, NumbersOutOfRangeGiveNothing) {
    Load(ThreeGames);
    // 0 and 4 lie just outside the valid range of 1 to 3. The plain getters give null, the
    // converting ones an empty string.
    for (int number : {0, -1, 4, 1000}) {
        EXPECT_EQ(store.GetpHeader(number), nullptr) << number;
        EXPECT_EQ(store.GetpGame(number), nullptr) << number;
        EXPECT_STREQ(store.GetpConvertedGame(number), "") << number;
        EXPECT_STREQ(store.GetpConvertedHeader(number), "") << number;
    }
}

TEST_F(StoreTest, GameWithoutMovetextWarnsAndIsEmpty) {
    Load("[Event \"Tags only\"]\n\n");
    std::vector<std::string> warnings;
    store.SetWarningSink(&warnings);
    EXPECT_STREQ(store.GetpGame(1), "");
    EXPECT_EQ(warnings, std::vector<std::string>{"warning: empty game"});
    EXPECT_STREQ(store.GetpConvertedHeader(1), "Event \"Tags only\"\n\n");
    // The header conversion warned as well, adding a second entry to the one from GetpGame.
    EXPECT_EQ(warnings.size(), 2u);
    CaptureStdout();
    // Detaches the vector while the output is captured, so a warning that fell back to printing
    // would show up below.
    store.SetWarningSink(nullptr);
    EXPECT_STREQ(store.GetpGame(1), "");
    EXPECT_EQ(GetCapturedStdout(), "") << "nothing on the standard output";
}

TEST_F(StoreTest, AnEmptyOrBlankFileHoldsNoGames) {
    for (const char* text : {"", "\n\n  \t\r\n"}) {
        EXPECT_STREQ(Load(text).c_str(), "3: panic! no games loaded");
        EXPECT_EQ(store.GetGameCount(), 0);
        EXPECT_EQ(store.GetpHeader(1), nullptr);
    }
}

TEST_F(StoreTest, TextModeReading) {
    // The s suffix keeps the NUL, which would otherwise end the string after e4. Loading drops the
    // byte order mark, turns CR LF into LF and the NUL into a space, hence two spaces before 1-0,
    // and stops at the 0x1A byte, so the B tag makes no second game.
    Load("\xEF\xBB\xBF[A \"1\"]\r\n\r\n1. e4\0 1-0\r\n\x1A[B \"2\"]\r\n"s);
    ASSERT_EQ(store.GetGameCount(), 1);
    EXPECT_STREQ(store.GetpHeader(1), "[A \"1\"]\n\n1. e4  1-0\n");
}

// As cat joins them: the marks at the start of later files' first lines are no part of the
// games, nor of the text written back for the copy of a file that can no longer be read.
TEST_F(StoreTest, FilesJoinedWithCatHoldTheGamesOfTheirParts) {
    // The third mark stands in the middle of a line, where it belongs to the movetext and has to
    // stay.
    Load("\xEF\xBB\xBF[A \"1\"]\r\n1. e4 1-0\r\n\xEF\xBB\xBF[B \"2\"]\n1. d4 \xEF\xBB\xBF *\n"s);
    ASSERT_EQ(store.GetGameCount(), 2);
    EXPECT_STREQ(store.GetpHeader(1), "[A \"1\"]\n1. e4 1-0\n");
    EXPECT_STREQ(store.GetpHeader(2), "[B \"2\"]\n1. d4 \xEF\xBB\xBF *\n");
    std::string written;
    // Appends rather than assigns, so the text may come in one piece or in several.
    store.WriteLoadedText([&](std::string_view text) {
        written += text;
        return true;
    });
    EXPECT_EQ(written, "[A \"1\"]\n1. e4 1-0\n[B \"2\"]\n1. d4 \xEF\xBB\xBF *\n");
}

TEST_F(StoreTest, LoadGamesSaysTheStatusInWords) {
    EXPECT_STREQ(store.LoadGames(dir.Write("one.pgn", "[A \"1\"]\n1. e4 *\n")), "0: file loaded");
    EXPECT_STREQ(store.LoadGames(dir.Write("none.pgn", "\n")), "3: panic! no games loaded");
    EXPECT_STREQ(store.LoadGames((dir.Path() / "missing.pgn").string()), "1: cannot open file");
}

TEST_F(StoreTest, CountIsZeroBeforeAnyLoad) {
    EXPECT_EQ(store.GetGameCount(), 0);
}

TEST_F(StoreTest, WhatCannotBeReadAsAFileCannotBeOpened) {
    const std::string missing = (dir.Path() / "missing.pgn").string();
    // A missing file, a directory, a device whose reading would never end, and a name with a NUL
    // inside, kept whole by the explicit length 3.
    for (const std::string& path :
         {missing, dir.Path().string(), std::string("/dev/zero"), std::string("a\0b", 3)}) {
        // Refills the store before each path, so that the zero count below shows that a failed
        // load drops the earlier games.
        Load(ThreeGames);
        EXPECT_EQ(store.Load(path), LoadStatus::CannotOpen) << path;
        EXPECT_EQ(store.GetGameCount(), 0) << path;
        EXPECT_EQ(store.GetpGame(1), nullptr) << path;
    }
}

TEST_F(StoreTest, NextLoadReplacesTheGames) {
    Load(ThreeGames);
    Load("[Event \"Only\"]\n1. e4 *\n");
    EXPECT_EQ(store.GetGameCount(), 1);
    EXPECT_STREQ(store.GetpGame(1), "1. e4 *\n");
}

TEST_F(StoreTest, TagSectionOfAnyLengthIsConvertedWhole) {
    std::string tags, converted;
    // Each value has 290 bytes, so ShownTagValueBytes must be at least that for them to come back
    // uncut.
    for (int i = 0; i < 100; ++i) {
        const std::string pair = "Tag" + std::to_string(i) + " \"" + std::string(290, 'v') + "\"";
        tags += "[" + pair + "]\n";
        converted += pair + "\n";
    }
    Load(tags + "\n1. e4 *\n");
    EXPECT_EQ(std::string(store.GetpConvertedHeader(1)), converted + "\n");
}

// Each value is shown up to ShownTagValueBytes bytes, then an ellipsis; the rest of the tag
// section is shown as it is.
TEST_F(StoreTest, LongTagValuesAreShownCut) {
    const std::string shown(ShownTagValueBytes, 'v');
    // One byte longer than the limit, with a two-byte character lying across it.
    const std::string utf8 = std::string(ShownTagValueBytes - 1, 'u') + "\xC3\xA9";
    struct Case {
        const char* name;
        std::string value;
        std::string converted;
    };
    // The escaped quote beyond the limit must not end the value, while the quote after the escaped
    // backslash does. In the UTF-8 case the character is completed before the cut, so one byte
    // more than the limit is shown. The latin-1 value is not valid UTF-8 and gets three full stops
    // instead of the ellipsis character.
    const Case cases[] = {
        {"just fits", shown, shown},
        {"one byte over", shown + "w", shown + "\xE2\x80\xA6"},
        {"megabytes", shown + std::string(size_t{1} << 22, 'w'), shown + "\xE2\x80\xA6"},
        {"escapes passed over", shown + "a\\\"b\\\\", shown + "\xE2\x80\xA6"},
        {"not inside a UTF-8 character", utf8 + "x", utf8 + "\xE2\x80\xA6"},
        {"latin-1", "\xE9" + shown, "\xE9" + shown.substr(1) + "..."},
    };
    for (const Case& test : cases) {
        Load("[Event \"" + test.value + "\"]\n[Site \"here\"]\n\n1. e4 *\n");
        EXPECT_EQ(std::string(store.GetpConvertedHeader(1)),
                  "Event \"" + test.converted + "\"\nSite \"here\"\n\n")
            << test.name;
        EXPECT_STREQ(store.GetpGame(1), "1. e4 *\n") << test.name;
    }
    // Without a closing quote the line feed ends the value, and the bracket alone on the next line
    // goes, leaving that line empty.
    Load("[Event \"" + shown + "open\n]\n1. e4 *\n");
    EXPECT_EQ(std::string(store.GetpConvertedHeader(1)), "Event \"" + shown + "\xE2\x80\xA6\n\n");
    Load("[Event \"" + shown + "unended");
    EXPECT_EQ(std::string(store.GetpConvertedHeader(1)), "Event \"" + shown + "\xE2\x80\xA6");
}

TEST(DataManText, ATextHeldInMemoryLoadsAsAFileWould) {
    // The comment ahead of the first tag makes no game of its own, so the B game is number 2.
    const std::string text = "{before}\n[Event \"A\"]\n\n1. e4 *\n\n[Event \"B\"]\n\n1. d4 *\n";
    pgnDataMan store;
    ASSERT_EQ(store.LoadText(text), LoadStatus::Loaded);
    ASSERT_EQ(store.GetGameCount(), 2);
    EXPECT_STREQ(store.GetpGame(2), "1. d4 *\n");
    EXPECT_TRUE(store.HoldsWholeText());
    EXPECT_EQ(store.LoadText(""), LoadStatus::NoGames);
}

TEST(DataManText, AReplacedMovetextStandsForTheGameUntilTheNextLoad) {
    pgnDataMan store;
    ASSERT_EQ(store.LoadText("[Event \"A\"]\n\n1. e4 *\n"), LoadStatus::Loaded);
    store.ReplaceMovetext(1, "1. e4 (1. d4) *\n");
    EXPECT_TRUE(store.IsReplaced(1));
    EXPECT_STREQ(store.GetpHeader(1), "[Event \"A\"]\n\n1. e4 (1. d4) *\n");
    EXPECT_STREQ(store.GetpGame(1), "1. e4 (1. d4) *\n");
    std::string loaded;
    store.WriteLoadedText([&](std::string_view piece) {
        loaded += piece;
        return true;
    });
    EXPECT_EQ(loaded, "[Event \"A\"]\n\n1. e4 *\n") << "the text as read stays";
    EXPECT_EQ(store.GetLoadedText(1), "[Event \"A\"]\n\n1. e4 *\n");
    EXPECT_EQ(store.GetLoadedText(2), "") << "no such game";
    store.ReplaceMovetext(2, "1. c4 *");
    EXPECT_FALSE(store.IsReplaced(2));
    // Loads the same text again, so only the load itself can have cleared the replacement.
    ASSERT_EQ(store.LoadText("[Event \"A\"]\n\n1. e4 *\n"), LoadStatus::Loaded);
    EXPECT_FALSE(store.IsReplaced(1));
}

} // namespace
