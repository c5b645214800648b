// Whatever the size of the chunks a file is cut into, and wherever the cuts fall, the check
// finds the games that reading the whole file at once finds.
#include "chunk.h"
#include "dataman.h"
#include "file_check.h"
#include "gamecheck.h"
#include "pape.h"

#include <gtest/gtest.h>

#include "corpus.h"
#include "temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one check of a file found, in a form two checks can be compared by. CheckedWhole fills only
// games and lines, so placed and chunksCheckedOnWorkers can be compared only between runs of
// CheckedInChunks.
struct Report {
    int64_t games = 0;
    std::string lines;
    int64_t chunksCheckedOnWorkers = 0;
    std::string placed; // each faulty game with its lines and tags
};

// Gives the reference the chunked runs are measured against: the store loads the file in one go,
// and a single engine is set anew for each game before FindGameError replays it.
Report CheckedWhole(const std::string& path) {
    pgnDataMan store;
    store.LoadGames(path);
    ParseAndPlayEngine engine;
    Report report;
    report.games = store.GetGameCount();
    // Games are numbered from 1, so the last one is the count itself.
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        const std::string error = FindGameError(engine);
        // An empty error means a sound game, which leaves no line. Lines alone would therefore not
        // show a sound game lost or split in two, which is why the tests compare the number of
        // games as well.
        if (!error.empty()) report.lines += std::to_string(game) + " " + error + "\n";
    }
    return report;
}

// Collects what CheckFile hands to the callback. The lines are appended in the order of the calls,
// so two equal reports also agree in the order of their games.
Report CheckedInChunks(const std::string& path, size_t chunkBytes, int jobs) {
    Report report;
    FileCheckOptions options;
    options.jobs = jobs;
    options.chunkBytes = chunkBytes;
    options.report = [&](const FaultyGame& faulty) {
        // This has to keep the form CheckedWhole writes, number, blank, message and line end,
        // since the two strings are compared as they are.
        report.lines += std::to_string(faulty.game) + " " + faulty.message + "\n";
        report.placed += std::to_string(faulty.line) + ":" +
                         (faulty.moveLine ? std::to_string(*faulty.moveLine) : "-") + " " +
                         faulty.white.value_or("-") + " " + faulty.event.value_or("-") + "\n";
    };
    const FileCheckResult result = CheckFile(path, options);
    report.games = result.games;
    report.chunksCheckedOnWorkers = result.chunksCheckedOnWorkers;
    return report;
}

// The assertions leave only this function at the first size that fails, so a caller goes on with
// its next file or number of jobs.
void ExpectSameGamesForEveryChunkSize(const std::string& path, size_t largestChunk, int jobs) {
    const Report whole = CheckedWhole(path);
    // One byte more than the largest size tried below. The callers pass the text's size plus one,
    // so the whole file fits into this chunk.
    const Report oneChunk = CheckedInChunks(path, largestChunk + 1, 1);
    // The one-chunk run is first held against the whole reading, because its placed then serves as
    // the reference that CheckedWhole cannot give.
    ASSERT_EQ(oneChunk.lines, whole.lines) << path;
    for (size_t chunkBytes = 1; chunkBytes <= largestChunk; ++chunkBytes) {
        const Report chunked = CheckedInChunks(path, chunkBytes, jobs);
        ASSERT_EQ(chunked.games, whole.games) << path << " in chunks of " << chunkBytes;
        ASSERT_EQ(chunked.lines, whole.lines) << path << " in chunks of " << chunkBytes;
        ASSERT_EQ(chunked.placed, oneChunk.placed) << path << " in chunks of " << chunkBytes;
    }
}

// Each text puts a line that looks like a game's start where it is none, or hides one.
const std::vector<std::pair<const char*, std::string>> TrickyFiles = {
    {"plain", "[Event \"a\"]\n\n1. e4 e5 1-0\n\n[Event \"b\"]\n\n1. e4 e4 *\n\n"
              "[Event \"c\"]\n[Site \"x\"]\n1. d4 d5 2. c4 1/2-1/2\n[Event \"d\"]\n1. Kh3 *\n"},
    {"crlf", "[Event \"a\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n[Event \"b\"]\r\n\r\n1. e4 *\r\n\r\n"
             "[Event \"c\"]\r\n1. e4 e4 *\r\n"},
    {"cr only", "[Event \"a\"]\r\r1. e4 e5 1-0\r\r[Event \"b\"]\r\r1. e4 {x\r[y} *\r\r"
                "[Event \"c\"]\r1. e4 e4 *\r"},
    {"leading comment", "{Foreword [x]\n[y]}\n% escape\n\n[Event \"a\"]\n1. e4 e4 *\n"},
    {"leading comment running into a tag line", "{Foreword\n\n[Event \"a\"]\n1. e4 e4 *\n"},
    {"tag sections without movetext",
     "[Event \"a\"]\n\n[Event \"b\"]\n\n1. e4 e4 *\n\n[Event \"c\"]\n\n[Event \"d\"]\n"},
    {"open brace comment ends at a tag line",
     "[Event \"a\"]\n1. e4 {never closed\n[Event \"b\"]\n1. e4 e4 *\n"
     "[Event \"c\"]\n1. e4 { [Event \"x\"] inside\n[Event \"not\"] whole\n} e5 *\n"},
    {"brackets in comments", "[Event \"a\"]\n1. e4 ; [Event \"x\"]\n[Event \"y\"]\ne5 *\n\n"
                             "[Event \"b\"]\n1. e4 {\n[Event \"c\"]}\n1. e4 *\n"},
    {"brackets in tag values", "[Event \"a [b]\"]\n[Site \"unclosed\n[Round \"1\"]\n\n1. e4 *\n\n"
                               "[Event \"q\\\"\n[x]\"]\n1. e4 e4 *\n"},
    {"ctrl-z ends the file", "[Event \"a\"]\n1. e4 *\n\n[Event \"b\"]\n1. e4 e4 *\n\x1a"
                             "\n[Event \"c\"]\n1. e4 e4 *\n"},
    {"byte-order mark and nul bytes",
     std::string("\xEF\xBB\xBF[Event \"a\"]\n1. e4 *\n\n[Event \"b\"]\n1. e4 e4\0 *\n\n", 48) +
         std::string("[Event \"c\0\"]\n1. d4 *\n", 22)},
    {"movetext without tags", "1. e4 e5 *\n\n1. d4 d5 *\n\n{x}\n[Event \"a\"]\n1. e4 e4 *\n"},
    {"tag line at the very end", "[Event \"a\"]\n1. e4 {open\n[Event \"b\"]"},
    {"bracket in movetext", "[Event \"a\"]\n1. e4 [Event \"b\"]\n1. e4 e5 *\n"},
    {"games on one line each", "[Event \"a\"] 1. e4 *\n[Event \"b\"] 1. e4 e4 *\n"
                               "[Event \"c\"][Site \"d\"] 1. d4 d5 1-0 [Event \"e\"] 1. Kh3 *\n"},
    {"blanks after the tags",
     "[Event \"a\"] \n[Site \"b\"]\t\n\n1. e4 *\n[Event \"c\"]  \n1. e4 e4 *\n"},
    {"blank lines inside the tag section", "[Event \"a\"]\n\n[Site \"b\"]\n\n1. e4 e4 *\n"
                                           "\n[Event \"c\"]\n\n\n[Site \"d\"]\n1. d4 *\n"},
    {"byte-order marks later in the file",
     "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n\xEF\xBB\xBF\n\xEF\xBB\xBF[Event \"b\"]\n1. e4 e4 *\n"},
    {"files joined with cat",
     "\xEF\xBB\xBF[Event \"a\"]\n1. e4 *\n\xEF\xBB\xBF[Event \"b\"]\r\n1. e4 e4 *\r\n\r\n"
     "\xEF\xBB\xBF[Event \"c\"]\r1. e4 e5 *\r\xEF\xBB\xBF[Event \"d\"]\n1. e4 {open\n"
     "\xEF\xBB\xBF[Event \"e\"]\n1. e4 \xEF\xBB\xBF e4 *\n\xEF\xBB[Event \"f\"]\n1. d4 *\n"
     "\xEF\xBB\xBF\xEF\xBB\xBF[Event \"g\"]\n1. d4 *\n\xEF\xBB"},
    {"only blanks", "\n\n  \n"},
    {"empty", ""},
};

// Each text runs with one job and again with three, so the cuts are tried both without and with
// workers.
TEST(CheckInChunks, TrickyCutsGiveTheGamesOfTheWholeFile) {
    TempDir dir;
    int index = 0;
    for (const auto& [name, text] : TrickyFiles) {
        // The path holds only a number, so the trace is what names the text in a failure.
        SCOPED_TRACE(name);
        const std::string path = dir.Write("tricky" + std::to_string(index++) + ".pgn", text);
        // A text of 22 bytes is tried in chunks of 1 to 23 bytes, so the first cut is asked for
        // after each of its bytes in turn, and the last sizes take it whole. For the empty text
        // the sizes are just 1.
        ExpectSameGamesForEveryChunkSize(path, text.size() + 1, 1);
        ExpectSameGamesForEveryChunkSize(path, text.size() + 1, 3);
    }
}

TEST(CheckInChunks, FixturesAndSamplesGiveTheGamesOfTheWholeFile) {
    std::vector<fs::path> files{fs::path(TOLVAR_SOURCE_DIR) / "samples" / "classics.pgn"};
    // The iterator gives the entries in no fixed order, which does no harm here, as each file is
    // compared only with itself.
    for (const auto& entry :
         fs::directory_iterator(fs::path(TOLVAR_SOURCE_DIR) / "tests" / "fixtures" / "pgn"))
        files.push_back(entry.path());
    for (const fs::path& file : files) {
        const Report whole = CheckedWhole(file.string());
        // A chunk of 1 GiB takes any smaller file whole, so this run gives the places to compare
        // with.
        const Report oneChunk = CheckedInChunks(file.string(), 1 << 30, 1);
        // Trying every size, as for the short texts, would take too long on larger files, so a few
        // stand for the rest. The expectations do not stop the loop, so one run shows all the
        // sizes that fail.
        for (size_t chunkBytes : {1, 2, 3, 10, 57, 300, 1000, 4096}) {
            const Report chunked = CheckedInChunks(file.string(), chunkBytes, 4);
            EXPECT_EQ(chunked.games, whole.games) << file << " in chunks of " << chunkBytes;
            EXPECT_EQ(chunked.lines, whole.lines) << file << " in chunks of " << chunkBytes;
            EXPECT_EQ(chunked.placed, oneChunk.placed) << file << " in chunks of " << chunkBytes;
        }
    }
}

// The same report either way; only with several jobs do the workers check the chunks.
TEST(CheckInChunks, SeveralJobsCheckTheChunksOnTheWorkers) {
    std::string games;
    for (int game = 1; game <= 300; ++game) {
        // Every seventh game is faulty, since no white knight can go to f6 on move 3: games 7, 14
        // and so on to 294, 42 in all. The text comes to some 14 kB, or about fourteen chunks of
        // 1000 bytes.
        games += "[Event \"" + std::to_string(game) + "\"]\n\n1. e4 e5 2. Nf3 " +
                 (game % 7 == 0 ? "Nf6 3. Nf6 *" : "Nc6 3. Bb5 a6 *") + "\n\n";
    }
    TempDir dir;
    const std::string path = dir.Write("many.pgn", games);
    const Report alone = CheckedInChunks(path, 1000, 1);
    EXPECT_EQ(alone.chunksCheckedOnWorkers, 0);
    // Checked before the run with four jobs, which is compared only with this one: if both were
    // wrong in the same way, their agreement would prove nothing.
    ASSERT_EQ(alone.lines, CheckedWhole(path).lines);
    const Report shared = CheckedInChunks(path, 1000, 4);
    EXPECT_EQ(shared.lines, alone.lines);
    EXPECT_EQ(shared.games, 300);
    // More than one, so that a run in which the workers got a single chunk does not pass.
    EXPECT_GT(shared.chunksCheckedOnWorkers, 1) << "the file is " << games.size() << " bytes";
}

// A cut anywhere else costs only speed, since each cut is confirmed by the splitting; but a
// cut missed in a common layout keeps the work on one thread.
TEST(CheckInChunks, LikelyGameStartsAreBracketLinesAfterOtherLines) {
    const size_t none = std::string::npos;
    // The search in bytes begins at from, and start is the offset it should give, or none.
    struct Case {
        const char* name;
        std::string bytes;
        size_t from;
        size_t start;
    };
    // In the first case the movetext takes offsets 0 to 6 and the two line ends 7 and 8, so the
    // bracket is at 9. With a byte-order mark the answer is the mark's offset, not the bracket's,
    // and it may lie before from: from 3 inside a mark at 2 gives 2, while a plain bracket at 2 is
    // not found from 3.
    const Case cases[] = {
        {"after a blank line", "1. e4 *\n\n[Event \"b\"]\n", 1, 9},
        {"after movetext", "1. e4 *\n[Event \"b\"]\n", 1, 8},
        {"after line ends of two bytes", "1. e4 *\r\n\r\n[Event \"b\"]\r\n", 1, 11},
        {"after lone carriage returns", "1. e4 *\r\r[Event \"b\"]\r", 1, 9},
        {"not a later tag line after carriage returns", "[A \"a\"]\r[B \"b\"]\r", 1, none},
        {"not a later tag line", "[Event \"a\"]\n[Site \"b\"]\n1. e4\n[C \"d\"]\n", 1, 29},
        {"not inside a line", "1. e4 [Event \"b\"]\n", 1, none},
        {"the first line", "\n[Event \"b\"]\n", 1, 1},
        {"not before from", "*\n[Event \"b\"]\n", 3, none},
        {"before a byte-order mark", "1. e4 *\n\xEF\xBB\xBF[Event \"b\"]\n", 1, 8},
        {"before a mark that from is inside", "*\n\xEF\xBB\xBF[Event \"b\"]\n", 3, 2},
        {"not a later tag line after a mark", "\xEF\xBB\xBF[A \"a\"]\n[B \"b\"]\n", 1, none},
        {"not after a mark inside a line", "1. e4 \xEF\xBB\xBF[Event \"b\"]\n", 1, none},
    };
    for (const Case& test : cases)
        EXPECT_EQ(FindLikelyGameStart(test.bytes, test.from), test.start) << test.name;
}

// Where no game seems to begin, a chunk is cut where its size says, but so that its text and
// the next one's read as the whole file's does.
TEST(CheckInChunks, CutsKeepLineEndsAndMarksAtLineStartsWhole) {
    // Both cuts are offsets of the first byte that goes to the next chunk: cut is the one asked
    // for and keptCut the one to be used.
    struct Case {
        const char* name;
        std::string bytes;
        size_t cut;
        size_t keptCut;
    };
    // The offsets are 0 for the star, 1 and 2 for CR and LF, 3 to 5 for the mark and 6 for the
    // bracket. A cut at 2 would part CR from LF and moves back to 1; cuts at 4 and 5 move back to
    // 3, the mark's start.
    const std::string joined = "*\r\n\xEF\xBB\xBF[";
    const Case cases[] = {
        {"inside a CR LF", joined, 2, 1},
        {"before a mark", joined, 3, 3},
        {"after a mark's first byte", joined, 4, 3},
        {"after its second byte", joined, 5, 3},
        {"after the mark", joined, 6, 6},
        {"after a lone CR's mark's first byte", "*\r\xEF\xBB\xBF[", 3, 2},
        {"inside a mark inside a line", "*\n*\xEF\xBB\xBF[", 5, 5},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CutKeepingLineStartsWhole(test.bytes, test.cut), test.keptCut) << test.name;
}

// Reads in binary mode and through the stream buffer, so that blanks, line ends and marks come
// through unchanged. A file that cannot be opened gives an empty string.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report of the games of a file as the lines of a file after games others.
std::string NumberedAfter(const std::string& lines, int64_t games) {
    std::istringstream in(lines);
    std::string shifted;
    int64_t game = 0;
    std::string rest;
    // Reading the number stops at the blank after it, so rest keeps that blank: "3 White's move 2
    // illegal" after 10 games becomes "13 White's move 2 illegal". The loop ends when no number is
    // left, at once for an empty report.
    while (in >> game && std::getline(in, rest))
        shifted += std::to_string(game + games) + rest + "\n";
    return shifted;
}

// Collections are often joined with cat, which leaves the byte-order mark of each later file at
// the start of a line: the joined file holds the games of its parts, as each reports them.
TEST(CheckInChunks, FilesJoinedWithCatGiveTheGamesOfTheirParts) {
    std::vector<fs::path> parts = PgnFiles(SmallCorpus());
    ASSERT_FALSE(parts.empty()) << WhyNoFiles(SmallCorpus());
    // Copied before the fixtures are added, both for the second helping of the corpus and for the
    // last check, which must do without the fixtures.
    const std::vector<fs::path> corpus = parts;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TOLVAR_SOURCE_DIR) / "tests" / "fixtures" / "pgn"))
        if (entry.path().extension() == ".pgn") parts.push_back(entry.path());
    // Only the fixtures behind the corpus are sorted, as the directory gives them in no fixed
    // order; the joined file is then the same on each run.
    std::sort(parts.begin() + static_cast<long>(corpus.size()), parts.end());
    parts.insert(parts.end(), corpus.begin(), corpus.end());

    std::string joined;
    Report expected;
    for (const fs::path& part : parts) {
        joined += FileBytes(part);
        const Report alone = CheckedWhole(part.string());
        // The lines are shifted before this part's games are added, while expected.games still
        // counts the parts before it. After a part of 3 games, a fault in the next part's game 1
        // is expected as game 4.
        expected.lines += NumberedAfter(alone.lines, expected.games);
        expected.games += alone.games;
    }
    const std::string_view mark = "\xEF\xBB\xBF";
    size_t marksInside = 0;
    // The search starts at 1 because a mark that opens the joined file is not inside it, and
    // because the byte before each find is looked at.
    for (size_t at = joined.find(mark, 1); at != std::string::npos; at = joined.find(mark, at + 1))
        marksInside += joined[at - 1] == '\n';
    // Without such marks the comparison below could pass and say nothing about them.
    ASSERT_GE(marksInside, 2u);

    TempDir dir;
    const std::string path = dir.Write("joined.pgn", joined);
    const Report whole = CheckedWhole(path);
    EXPECT_EQ(whole.games, expected.games);
    EXPECT_EQ(whole.lines, expected.lines);
    for (size_t chunkBytes : {size_t{1}, size_t{1000}, size_t{1} << 16, size_t{1} << 30}) {
        const Report chunked = CheckedInChunks(path, chunkBytes, 3);
        EXPECT_EQ(chunked.games, expected.games) << "in chunks of " << chunkBytes;
        EXPECT_EQ(chunked.lines, expected.lines) << "in chunks of " << chunkBytes;
    }

    std::string corpusJoined;
    for (const fs::path& part : corpus) corpusJoined += FileBytes(part);
    for (const fs::path& part : corpus) corpusJoined += FileBytes(part);
    // The corpus is expected to hold no faulty game, so any line here comes from how the files
    // were joined or cut.
    EXPECT_EQ(CheckedInChunks(dir.Write("corpus.pgn", corpusJoined), 1 << 16, 3).lines, "");
}

} // namespace
