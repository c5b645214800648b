// A compressed file of many members or frames, unpacked on several threads, gives the report
// of the plain file at every number of jobs, and says what goes wrong as one thread says it.
#include "file_check.h"
#include "parallel_unpacking.h"

#include <gtest/gtest.h>

#include "compress.h"
#include "corpus.h"
#include "temp_dir.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Report {
    std::string lines;
    int64_t games = 0;
    std::string readError, trailing;
};

Report Checked(const std::string& path, int jobs) {
    Report report;
    FileCheckOptions options;
    options.jobs = jobs;
    options.report = [&](const FaultyGame& faulty) {
        report.lines += std::to_string(faulty.game) + ":" + std::to_string(faulty.line) + " " +
                        faulty.message + "\n";
    };
    const FileCheckResult result = CheckFile(path, options);
    report.games = result.games;
    report.readError = result.readError;
    report.trailing = result.trailing;
    return report;
}

// The small collection joined, with faulty games among the sound ones.
std::string Games() {
    std::string text;
    for (const auto& file : PgnFiles(SmallCorpus())) {
        std::ifstream in(file, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), {});
        text += "[Event \"faulty\"]\n\n1. e4 e4 *\n\n";
    }
    return text;
}

// The text packed in members of about size bytes of text each, cut anywhere.
std::string InMembers(Packing packing, const std::string& text, size_t size) {
    std::string packed;
    for (size_t at = 0; at < text.size(); at += size)
        packed += Packed(packing, std::string_view(text).substr(at, size));
    return packed;
}

class ParallelUnpackingTest : public ::testing::Test {
  protected:
    // Small stretches, so that a small file is cut into many, and a long member soon found.
    void SetUp() override { ParallelUnpacking::SetStretchSizes(16 << 10, 256 << 10); }
    void TearDown() override { ParallelUnpacking::SetStretchSizes(1 << 20, 64 << 20); }

    TempDir dir;
};

TEST_F(ParallelUnpackingTest, ManyMembersGiveThePlainFilesReportAtEveryJobs) {
    const std::string text = Games();
    ASSERT_GT(text.size(), size_t{1} << 20) << WhyNoFiles(SmallCorpus());
    const Report plain = Checked(dir.Write("plain.pgn", text), 1);
    ASSERT_NE(plain.lines, "");
    struct Case {
        std::string name, bytes;
    };
    std::vector<Case> cases;
    for (const auto& [packing, name, suffix] : AllPackings)
        cases.push_back({std::string(name) + " members", InMembers(packing, text, 40'000)});
    // One member longer than a stretch may be, between small ones.
    cases.push_back(
        {"a long gzip member", InMembers(Packing::Gzip, text.substr(0, 100'000), 30'000) +
                                   Packed(Packing::Gzip, text.substr(100'000, 800'000)) +
                                   InMembers(Packing::Gzip, text.substr(900'000), 30'000)});
    cases.push_back({"one zstd frame", Packed(Packing::Zstd, text)});
    for (const Case& test : cases) {
        const std::string file = dir.Write("packed", test.bytes);
        for (const int jobs : {1, 2, 3, 4, 7, 12}) {
            const Report packed = Checked(file, jobs);
            EXPECT_EQ(packed.games, plain.games) << test.name << ", " << jobs << " jobs";
            EXPECT_TRUE(packed.lines == plain.lines) << test.name << ", " << jobs << " jobs";
            EXPECT_EQ(packed.readError, "") << test.name;
            EXPECT_EQ(packed.trailing, "") << test.name;
        }
    }
}

TEST_F(ParallelUnpackingTest, DamageAndWhatFollowsAreSaidAsOneThreadSaysThem) {
    const std::string text = Games();
    const std::string members = InMembers(Packing::Zstd, text, 40'000);
    std::string damaged = members;
    for (size_t at = members.size() / 2; at < members.size() / 2 + 8; ++at) damaged[at] ^= 0x5A;
    for (const std::string& bytes :
         {damaged, members.substr(0, members.size() * 2 / 3), members + std::string(64, '\0'),
          members + "[Event \"after\"]\n"}) {
        const std::string file = dir.Write("packed.zst", bytes);
        const Report alone = Checked(file, 1);
        EXPECT_FALSE(alone.readError.empty() && alone.trailing.empty());
        for (const int jobs : {3, 8}) {
            const Report parallel = Checked(file, jobs);
            EXPECT_EQ(parallel.readError, alone.readError) << jobs << " jobs";
            EXPECT_EQ(parallel.trailing, alone.trailing) << jobs << " jobs";
            // A damaged frame's text is handed out before its check fails at its end: what
            // is read of it is no game, and is not compared.
            if (bytes == damaged) continue;
            EXPECT_EQ(parallel.games, alone.games) << jobs << " jobs";
            EXPECT_TRUE(parallel.lines == alone.lines) << jobs << " jobs";
        }
    }
}

} // namespace
