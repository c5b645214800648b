// Files that are and are not PGN, told from their first bytes.
#include "pgn_look.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// LookOfPgn judges the text as it stands. LookSoFar is also told whether the input has ended, and
// gives nothing while more bytes could change the answer.
TEST(PgnLook, TellsGamesFromOtherFiles) {
    const struct {
        // A std::string made with the s suffix keeps the NUL bytes inside a case, where a const
        // char* would end at the first. "\x7f" stands apart from "ELF" because the E would be read
        // as another hex digit.
        std::string text;
        PgnLook look;
    } cases[] = {
        {"[Event \"x\"]\n\n1. e4 e5 *\n", PgnLook::Pgn},
        {"1. e4 e5 2. Nf3 *", PgnLook::Pgn},                 // moves without tags
        {"{A study.}\n1.d4 Nf6 *", PgnLook::Pgn},            // moves after a comment
        {"e2-e4 e7-e5", PgnLook::Pgn},                       // long algebraic
        {"", PgnLook::Pgn},                                  // empty: no games, said elsewhere
        {" \r\n\t", PgnLook::Pgn},
        {"[Event \"x\"]\n1. e4 {\0 in a comment} *\n"s, PgnLook::Pgn},
        {"[Event \"x\"]\n\n1. e4 *\n\0\0\0\0"s, PgnLook::Pgn}, // padded at its end
        {"[Event \"x\"]\n\n1. e4 \0 e5 *\n"s, PgnLook::Pgn},   // a stray NUL once games began
        {"\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0"s, PgnLook::Binary},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, PgnLook::Binary},
        {"\xff\xfe[\0E\0v\0e\0n\0t\0 \0\"\0x\0\"\0]\0"s, PgnLook::Binary}, // UTF-16
        {"Dear reader,\nthis is a letter about nothing at all.\n", PgnLook::NoChess},
        {"#!/bin/sh\necho [hello]\n", PgnLook::NoChess},
        {"{only a comment}", PgnLook::NoChess},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LookOfPgn(c.text), c.look) << c.text;
        // Read in pieces, as from a pipe: no start tells another look than the whole does.
        for (size_t read = 0; read < c.text.size(); ++read) {
            const std::optional<PgnLook> early = LookSoFar(c.text.substr(0, read), false);
            // Having no answer yet is allowed at any length; only an early answer that the whole
            // text contradicts fails.
            if (early) {
                EXPECT_EQ(*early, c.look) << c.text << " after " << read << " bytes";
            }
        }
        EXPECT_EQ(LookSoFar(c.text, true), c.look) << c.text;
    }
}

// An answer needs a finished token: the quote makes a tag of "[Event", and the blank after "1. e4"
// rules out a longer word. Prose stays open until PgnLookSample bytes are in, since moves might
// still follow.
TEST(PgnLook, TellsEarlyWhatMoreBytesCannotChange) {
    const struct {
        std::string start;
        std::optional<PgnLook> look;
    } cases[] = {
        {"[Event \"", PgnLook::Pgn},
        {"[Event", std::nullopt},
        {"1. e4 ", PgnLook::Pgn},
        {"1. e4", std::nullopt}, // e45 would be no move
        {"\x7f" "ELF\x02\0\x01"s, PgnLook::Binary},
        {"[Event \"x\"]\n\0\0"s, PgnLook::Pgn},
        {"1. e4 *\n\0\0"s, PgnLook::Pgn},
        {"\0\0"s, std::nullopt}, // padding, or the start of a binary file
        {"Dear reader,\n", std::nullopt},
        {"{a comment not yet closed 1. e4 ", std::nullopt},
        {std::string(PgnLookSample, 'x'), PgnLook::NoChess},
        {std::string(PgnLookSample, ' ') + "\0binary", PgnLook::Pgn}, // past the sample
    };
    for (const auto& c : cases) EXPECT_EQ(LookSoFar(c.start, false), c.look) << c.start;
}

TEST(PgnLook, AStartReadAByteAtATimeIsToldAsTheWholeIs) {
    const std::string letter(PgnLookSample + 100, 'x');
    const struct {
        std::string text;
        PgnLook look;
        // The eight bytes up to the quote of the Event tag settle the first case, well under 16,
        // while plain letters are settled only by a full sample.
        size_t keptAtMost; // of the start, once told
    } cases[] = {
        {"[Event \"x\"]\n\n1. e4 *\n" + letter, PgnLook::Pgn, 16},
        {"\x7f" "ELF\x02\0\x01"s + letter, PgnLook::Binary, 16},
        {letter, PgnLook::NoChess, PgnLookSample},
    };
    for (const auto& c : cases) {
        StartLooker looker;
        std::optional<PgnLook> look;
        // Feeding stops at the first answer, so the checks below see the looker as it was when it
        // decided.
        for (size_t at = 0; at < c.text.size() && !look; ++at) look = looker.Add(c.text.substr(at, 1));
        ASSERT_TRUE(look.has_value());
        EXPECT_EQ(*look, c.look);
        EXPECT_LE(looker.Start().size(), c.keptAtMost);
        EXPECT_EQ(looker.Start(), c.text.substr(0, looker.Start().size()));
        EXPECT_EQ(looker.AtEnd(), c.look);
    }
    // The end of the input settles what stayed open: no digit can follow e4 any more.
    StartLooker shortFile;
    EXPECT_EQ(shortFile.Add("1. e4"), std::nullopt);
    EXPECT_EQ(shortFile.AtEnd(), PgnLook::Pgn);
}

TEST(PgnLook, EveryFixtureLooksLikePgn) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(TOLVAR_PGN_FIXTURES).parent_path())) {
        if (entry.path().extension() != ".pgn") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string start(PgnLookSample, '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        // A file shorter than the sample leaves the stream in a failed state, but gcount still
        // tells the bytes read. Without the cut, the rest would be NUL bytes that the file does
        // not have.
        start.resize(static_cast<size_t>(in.gcount()));
        EXPECT_EQ(LookOfPgn(start), PgnLook::Pgn) << entry.path();
        ++files;
    }
    // Without this the test would pass on a path where no .pgn file is found.
    EXPECT_GT(files, 10);
}

} // namespace
