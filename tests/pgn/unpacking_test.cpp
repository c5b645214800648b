/*
 * Tests that packed and plain game files are read as the same text, and what is said about
 * damaged, cut or continued data. Generated text goes through Packed for the formats in
 * AllPackings, then ReadThrough feeds the bytes to an UnpackingReader through a callback and
 * gathers what it reports in an Outcome. Damage is done to the packed bytes between these two
 * steps. The last test goes through real files and ReadFileInBlocks instead.
 */
#include "filereader.h"
#include "unpacking_reader.h"

#include <gtest/gtest.h>

#include "compress.h"
#include "temp_dir.h"

#include <algorithm>
#include <string>

namespace {

// Games enough to fill several of the reader's input steps, which are compressed less well.
std::string ManyGames() {
    std::string text;
    // The event numbers jump about, which makes the text less regular: game 0 gets 0, game 1 gets
    // 7919 and game 13 gets 102947 - 100003 = 2944. Nothing is random, so repeated calls return
    // the same text, a little over 600,000 bytes.
    for (int i = 0; text.size() < 600'000; ++i)
        text += "[Event \"" + std::to_string(i * 7919 % 100'003) + "\"]\n\n1. e4 e5 2. Nf3 " +
                std::to_string(i) + " 1-0\n\n";
    return text;
}

struct Outcome {
    std::string text;
    // Empty when the reader reached the end without a fault. Otherwise text holds what came out
    // before the fault.
    std::string problem;
    // The format's name as in AllPackings, empty for plain text.
    std::string compression;
    std::string trailing;
    bool zerosOnly = false;
};

// Reads bytes through the reader, handing them out in small pieces and taking back little
// at a time, as a pipe would.
Outcome ReadThrough(const std::string& bytes, size_t step = 4093,
                    UnpackingReader::Source source = UnpackingReader::Source::File) {
    size_t at = 0;
    UnpackingReader reader(
        [&](char* buffer, size_t size) {
            // At the end bytes.size() - at is 0, so the callback returns 0, which tells the reader
            // that no input is left.
            const size_t taken = std::min({size, step, bytes.size() - at});
            std::copy_n(bytes.data() + at, taken, buffer);
            at += taken;
            return static_cast<long>(taken);
        },
        source);
    Outcome outcome;
    // Smaller than the default input step and no divisor of it, so the limits of output and input
    // pieces keep shifting against each other.
    char buffer[3001];
    // Read gives the number of bytes, 0 at the end and a negative number on a fault. Text handed
    // out before a fault is kept, because the tests on cut and damaged data look at it.
    for (long got; (got = reader.Read(buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            outcome.problem = reader.Problem();
            break;
        }
        outcome.text.append(buffer, static_cast<size_t>(got));
    }
    outcome.compression = reader.Compression();
    outcome.trailing = reader.Trailing();
    outcome.zerosOnly = reader.TrailingZerosOnly();
    return outcome;
}

// A skippable zstd frame, as pzstd writes one before each frame to give its size.
std::string SkippableFrame(std::string_view payload) {
    // The magic number 0x184D2A50 with its lowest byte first, then the payload's length in four
    // bytes, again lowest first: a payload of 4 bytes gives 04 00 00 00. The literal holds no zero
    // byte, so all four characters reach the string.
    std::string frame = "\x50\x2A\x4D\x18";
    for (int shift = 0; shift < 32; shift += 8)
        frame += static_cast<char>((payload.size() >> shift) & 0xFF);
    return frame += payload;
}

TEST(Unpacking, EachFormatIsToldByItsBytesAndUnpacked) {
    const std::string text = ManyGames();
    for (const auto& [packing, name, suffix] : AllPackings) {
        const Outcome outcome = ReadThrough(Packed(packing, text));
        EXPECT_EQ(outcome.compression, name);
        EXPECT_EQ(outcome.problem, "") << name;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure, over
        // 600,000 bytes each.
        EXPECT_TRUE(outcome.text == text) << name << ": " << outcome.text.size() << " bytes";
    }
}

TEST(Unpacking, MembersOneAfterAnotherReadAsOneText) {
    const std::string first = ManyGames(), second = "[Event \"last\"]\n\n1. d4 *\n";
    for (const auto& [packing, name, suffix] : AllPackings) {
        // The third member unpacks to nothing; it must neither raise a problem nor change the
        // text.
        const Outcome outcome =
            ReadThrough(Packed(packing, first) + Packed(packing, second) + Packed(packing, ""));
        EXPECT_EQ(outcome.problem, "") << name;
        EXPECT_TRUE(outcome.text == first + second) << name;
    }
}

TEST(Unpacking, PlainTextIsHandedOutAsItIs) {
    // The first letters of bzip2 data, and texts shorter than any signature.
    for (const std::string& text :
         {std::string("BZh9 is no bzip2 data\n"), std::string(""), std::string("\x1F"),
          std::string("[E \"x\"] *"), std::string("\x1F\x8B") + " is not gzip"}) {
        // With three bytes at a time a signature is spread over several calls: "BZh" and "9"
        // arrive apart. "BZh9" and "\x1F\x8B" are how real bzip2 and gzip data begin, so the bytes
        // behind them have to decide.
        const Outcome outcome = ReadThrough(text, 3);
        EXPECT_EQ(outcome.compression, "") << text;
        EXPECT_EQ(outcome.problem, "") << text;
        EXPECT_EQ(outcome.text, text);
    }
}

TEST(Unpacking, ACutShortFileSaysSoAfterTheTextBeforeTheCut) {
    const std::string text = ManyGames();
    for (const auto& [packing, name, suffix] : AllPackings) {
        const std::string packed = Packed(packing, text);
        // Cut inside the data, and cut inside the second member, right after the first.
        for (const std::string& cut :
             {packed.substr(0, packed.size() / 2), packed + packed.substr(0, 20)}) {
            const Outcome outcome = ReadThrough(cut);
            // The words are the same whether the cut falls in the first member or in the second.
            EXPECT_EQ(outcome.problem,
                      "The " + std::string(name) + " data ends too soon: the file is cut short")
                << name;
            // What came out must be an unbroken beginning of the real text. With the second cut it
            // may reach beyond the whole first member, hence the text twice.
            EXPECT_TRUE((text + text).starts_with(outcome.text)) << name;
        }
    }
}

TEST(Unpacking, DamagedDataSaysSo) {
    const std::string text = ManyGames();
    for (const auto& [packing, name, suffix] : AllPackings) {
        std::string packed = Packed(packing, text);
        // XOR with a value other than 0 is certain to change all 16 bytes, whereas overwriting
        // them could leave some as they were. A third of the way in lies well behind the header.
        for (size_t at = packed.size() / 3; at < packed.size() / 3 + 16; ++at) packed[at] ^= 0x5A;
        const Outcome outcome = ReadThrough(packed);
        EXPECT_TRUE(outcome.problem.starts_with("The " + std::string(name) + " data is damaged"))
            << name << ": " << outcome.problem;
    }
}

TEST(Unpacking, ZstdFramesMayBeginWithSkippableOnes) {
    const std::string text = ManyGames(), second = "[Event \"last\"]\n\n1. d4 *\n";
    // The length 4 is given because the literal contains zero bytes, at which a plain conversion
    // to std::string would stop. The data thus opens with 12 bytes that are no ordinary frame, and
    // a skippable frame without payload, 8 bytes long, stands between the two real ones.
    const std::string packed = SkippableFrame(std::string("\x12\x34\x00\x00", 4)) +
                               Packed(Packing::Zstd, text) + SkippableFrame("") +
                               Packed(Packing::Zstd, second);
    const Outcome outcome = ReadThrough(packed);
    EXPECT_EQ(outcome.compression, "zstd");
    EXPECT_EQ(outcome.problem, "");
    EXPECT_TRUE(outcome.text == text + second);
}

// The whole text is handed out, and what follows it is said, not read as text or as damage.
TEST(Unpacking, WhatFollowsTheLastMemberEndsTheTextAndIsSaid) {
    const std::string text = ManyGames();
    for (const auto& [packing, name, suffix] : AllPackings) {
        const std::string packed = Packed(packing, text), format(name);
        struct Case {
            std::string after, trailing;
            bool zerosOnly;
        };
        // A single byte other than zero turns the whole rest into foreign bytes: 8 zeros and an x
        // count as 9 bytes that are not data of the format. With nothing behind the data, trailing
        // is empty and zerosOnly false.
        for (const Case& test : {
                 Case{std::string(512, '\0'),
                      "The " + format + " data is followed by 512 zero bytes", true},
                 Case{std::string(1, '\0'), "The " + format + " data is followed by 1 zero byte",
                      true},
                 Case{"[Event \"plain\"]\n",
                      "The " + format + " data is followed by 16 bytes that are not " + format +
                          " data",
                      false},
                 Case{std::string(8, '\0') + "x",
                      "The " + format + " data is followed by 9 bytes that are not " + format +
                          " data",
                      false},
                 Case{"", "", false},
             }) {
            const Outcome outcome = ReadThrough(packed + test.after);
            EXPECT_EQ(outcome.problem, "") << name;
            EXPECT_TRUE(outcome.text == text) << name << ": " << outcome.text.size();
            EXPECT_EQ(outcome.trailing, test.trailing) << name;
            EXPECT_EQ(outcome.zerosOnly, test.zerosOnly) << name;
        }
    }
    // Zero bytes in fours pad one xz stream from the next.
    const Outcome padded = ReadThrough(Packed(Packing::Xz, text) + std::string(8, '\0') +
                                       Packed(Packing::Xz, "[Event \"last\"]\n"));
    EXPECT_EQ(padded.problem, "");
    // The 8 zeros are followed by another stream and so are not reported, unlike the 512 zeros
    // above with nothing behind them.
    EXPECT_EQ(padded.trailing, "");
    EXPECT_TRUE(padded.text == text + "[Event \"last\"]\n");
}

TEST(Unpacking, ADamagedBzip2BlockGivesNoText) {
    // Three blocks of bzip2's largest size; the damage falls in the second.
    std::string text;
    while (text.size() < 2'500'000) text += ManyGames();
    // Five rounds of ManyGames give a little over 3,000,000 bytes. The middle of the packed data
    // is then near byte 1,500,000 of the text, inside the second block, which runs from about
    // 900,000 to 1,800,000.
    std::string packed = Packed(Packing::Bzip2, text);
    for (size_t at = packed.size() / 2; at < packed.size() / 2 + 8; ++at) packed[at] ^= 0x21;
    const Outcome outcome = ReadThrough(packed, 65536);
    EXPECT_EQ(outcome.problem, "The bzip2 data is damaged (a block fails its check)");
    // The bounds lie on both sides of a block's 900,000 bytes: less text would mean that the first
    // block was held back, more that the damaged one was handed out before its check.
    EXPECT_GT(outcome.text.size(), 800'000u) << "the first block is whole";
    EXPECT_LT(outcome.text.size(), 1'000'000u) << "nothing of the second";
    EXPECT_TRUE(text.starts_with(outcome.text));
}

TEST(Unpacking, DataCutShortInAPipeSaysThePipeClosedEarly) {
    const std::string packed = Packed(Packing::Gzip, ManyGames());
    const Outcome outcome =
        ReadThrough(packed.substr(0, packed.size() / 2), 4093, UnpackingReader::Source::Pipe);
    // The bytes are cut as for a file above; the source given to the reader changes just the
    // second half of the message.
    EXPECT_EQ(outcome.problem, "The gzip data ends too soon: the pipe was closed before its end");
}

TEST(Unpacking, AFileIsReadUnpackedWhateverItsName) {
    TempDir dir;
    const std::string text = "[Event \"x\"]\n\n1. e4 *\n";
    for (const auto& [packing, name, suffix] : AllPackings) {
        std::string read;
        // The name ends in .pgn though the data is packed, and further down in .pgn.gz though it
        // is plain: the bytes decide, not the suffix.
        const FileReadResult result =
            ReadFileInBlocks(dir.Write(std::string(name) + ".pgn", Packed(packing, text)),
                             [&](std::string_view block) {
                                 read += block;
                                 return true;
                             });
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.problem, "");
        EXPECT_EQ(result.compression, name);
        EXPECT_EQ(read, text);
    }
    std::string read;
    const FileReadResult plain =
        ReadFileInBlocks(dir.Write("plain.pgn.gz", text), [&](std::string_view block) {
            read += block;
            return true;
        });
    EXPECT_EQ(plain.compression, "");
    EXPECT_EQ(read, text);
}

} // namespace
