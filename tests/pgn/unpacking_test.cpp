/*
 * Checks that packed game text comes out unpacked, both from UnpackingReader fed by a callback and
 * from ReadFileInBlocks on a file written to a temporary directory. The tests pack a text with
 * Packed, push the bytes through ReadThrough and compare the text, the problem and the format name
 * collected in Outcome. The loops over AllPackings put every format listed there through the same
 * checks. Plain, joined, cut and damaged inputs have tests of their own.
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
    // A game takes about 43 bytes, so the loop makes some 14,000 of them and i * 7919 stays near
    // 110 million, well inside an int. The remainder scatters the event numbers without repeating
    // them: 12 gives 95028, 13 gives 2944.
    for (int i = 0; text.size() < 600'000; ++i)
        text += "[Event \"" + std::to_string(i * 7919 % 100'003) + "\"]\n\n1. e4 e5 2. Nf3 " +
                std::to_string(i) + " 1-0\n\n";
    return text;
}

// What one complete read gave. The text keeps whatever came out before a failure, and the problem
// stays empty unless Read returned a negative number.
struct Outcome {
    std::string text;
    std::string problem;
    std::string compression;
};

// Reads bytes through the reader, handing them out in small pieces and taking back little
// at a time, as a pipe would.
Outcome ReadThrough(const std::string& bytes, size_t step = 4093) {
    size_t at = 0;
    UnpackingReader reader([&](char* buffer, size_t size) {
        // The smallest of three limits: the room offered, the step, and the bytes left. At the end
        // of the data the last is 0, so the callback returns 0 to say that nothing follows.
        const size_t taken = std::min({size, step, bytes.size() - at});
        std::copy_n(bytes.data() + at, taken, buffer);
        at += taken;
        return static_cast<long>(taken);
    });
    Outcome outcome;
    char buffer[3001];
    // Zero ends the text and a negative count is a failure, whose message is fetched before
    // leaving the loop. The 3001-byte buffer does not match the 4093-byte input step, so the two
    // sides run out at different moments.
    for (long got; (got = reader.Read(buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            outcome.problem = reader.Problem();
            break;
        }
        outcome.text.append(buffer, static_cast<size_t>(got));
    }
    outcome.compression = reader.Compression();
    return outcome;
}

TEST(Unpacking, EachFormatIsToldByItsBytesAndUnpacked) {
    const std::string text = ManyGames();
    for (const auto& [packing, name, suffix] : AllPackings) {
        const Outcome outcome = ReadThrough(Packed(packing, text));
        EXPECT_EQ(outcome.compression, name);
        EXPECT_EQ(outcome.problem, "") << name;
        EXPECT_TRUE(outcome.text == text) << name << ": " << outcome.text.size() << " bytes";
    }
}

// The third member packs an empty text: it must add nothing and must not count as a fault.
TEST(Unpacking, MembersOneAfterAnotherReadAsOneText) {
    const std::string first = ManyGames(), second = "[Event \"last\"]\n\n1. d4 *\n";
    for (const auto& [packing, name, suffix] : AllPackings) {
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
        // With pieces of 3 bytes, a signature can arrive split over two calls: the first call
        // brings "BZh" and the second starts with the 9.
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
            EXPECT_EQ(outcome.problem,
                      "The " + std::string(name) + " data ends too soon: the file is cut short")
                << name;
            // How much text comes out before the cut is left open, but it must be a prefix. The
            // text is doubled because the second cut leaves the whole first member readable and
            // may yield part of the next.
            EXPECT_TRUE((text + text).starts_with(outcome.text)) << name;
        }
    }
}

TEST(Unpacking, DamagedDataSaysSo) {
    const std::string text = ManyGames();
    for (const auto& [packing, name, suffix] : AllPackings) {
        std::string packed = Packed(packing, text);
        // A third of the way in lies beyond the signature, so the format is still recognised and
        // its name can appear in the message. XOR with a nonzero value changes each of the 16
        // bytes for certain.
        for (size_t at = packed.size() / 3; at < packed.size() / 3 + 16; ++at) packed[at] ^= 0x5A;
        const Outcome outcome = ReadThrough(packed);
        EXPECT_TRUE(outcome.problem.starts_with("The " + std::string(name) + " data is damaged"))
            << name << ": " << outcome.problem;
        // Nor is anything after the first member taken for a member of its own.
        const Outcome trailing = ReadThrough(Packed(packing, text) + "[Event \"plain\"]\n");
        EXPECT_TRUE(trailing.problem.starts_with("The " + std::string(name) + " data is damaged"))
            << name << ": " << trailing.problem;
    }
}

// The names mislead on purpose: packed bytes are stored as .pgn and plain text as .pgn.gz, so a
// reader going by the suffix would fail both halves.
TEST(Unpacking, AFileIsReadUnpackedWhateverItsName) {
    TempDir dir;
    const std::string text = "[Event \"x\"]\n\n1. e4 *\n";
    for (const auto& [packing, name, suffix] : AllPackings) {
        std::string read;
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
