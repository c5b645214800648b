/*
 * Builds sample files in memory and pairs each with the number of games to be found in it; a gzip
 * entry packs the bytes of its plain neighbour and so expects the same count.
 */
#include "pgn_look_files.h"

#include "compress.h"

namespace {

using namespace std::string_literals;

std::string SoundGames(int count) {
    std::string games;
    for (int game = 1; game <= count; ++game)
        games += "[Event \"" + std::to_string(game) + "\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n";
    return games;
}

// The start of an executable and 20 kB of its code.
std::string Program() {
    // Split so that the E is not read as another hex digit of \x7f; the s suffix keeps the NULs
    // inside the string.
    std::string bytes = "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0"s;
    for (int i = 0; bytes.size() < 20000; ++i) bytes += static_cast<char>((i * 37) % 256);
    return bytes;
}

std::string Utf16(const std::string& text) {
    std::string bytes = "\xff\xfe";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Past the first 64 KiB, a NUL in a comment of a game among sound ones.
std::string StrayNulDeepInside() {
    // At 38 bytes or more each, 2000 games fill over 64 KiB; the NUL game and one more make 2002.
    std::string games = SoundGames(2000);
    games += "[Event \"nul\"]\n\n1. e4 {a stray \0 byte} e5 1-0\n\n"s;
    return games + SoundGames(1);
}

} // namespace

const std::vector<LookFile>& FilesThatAreAndAreNotPgn() {
    static const std::vector<LookFile> files = {
        {"program", Program(), 0},
        {"program.gz", Packed(Packing::Gzip, Program()), 0},
        {"letter.txt", "Dear reader,\nthis letter holds [no] games at all.\n", 0},
        {"utf16.pgn", Utf16(SoundGames(1)), 0},
        {"sound.pgn", SoundGames(3), 3},
        {"sound.pgn.gz", Packed(Packing::Gzip, SoundGames(3)), 3},
        {"deep-nul.pgn", StrayNulDeepInside(), 2002},
    };
    return files;
}
