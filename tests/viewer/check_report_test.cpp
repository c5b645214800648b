// The text report of tolvar-check is what Find Errors puts on the clipboard, line for line.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "compress.h"
#include "platform/system.h"
#include "viewer_fixture.h"

namespace {

class CheckReport : public ViewerTest {
  protected:
    // The clipboard after Find Errors on the file at path, its CR LF line ends as the system's
    // own; the report of tolvar-check must be the same.
    std::string FindErrorsAndExpectTheCheckersReport(const std::string& path) {
        StartWith(path);
        modal.Push(TModalAnswer::Yes());
        EXPECT_TRUE(Window().ActivateMenuItem(110));
        ExpectAllAnswersUsed();
        const std::string clipboard = GetClipboardText().value_or("");
        std::string lines;
        for (size_t at = 0; at < clipboard.size(); ++at) {
            if (clipboard.compare(at, 2, "\r\n") == 0) ++at;
            lines += clipboard[at];
        }
        const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "-q", path}, folder.Path());
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, lines);
        return lines;
    }
};

TEST_F(CheckReport, IsTheClipboardOfFindErrorsWithItsLineEnds) {
    const std::string games =
        Game("Sound", "1. e4 e5 1-0") + Game("No result", "1. e4 e5 2. Nf3") +
        Game("Skipped number", "1. e4 e5\r\n3. Nf3 1-0") + Game("After the end", "1. e4 1-0 e5") +
        Game("White illegal", "1. e4 e5\r2. Ke3 1-0") + Game("Black illegal", "1. e4 e4 1-0") +
        Game("Text first", "Ruy 1. e4 1-0") + "{a foreword of its own?}\n" +
        Game("Sound", "1. d4 1-0");
    const std::string path = folder.Write("games.pgn.gz", Packed(Packing::Gzip, games));
    EXPECT_NE(FindErrorsAndExpectTheCheckersReport(path), "");
}

// Files joined with cat: each later file's byte-order mark begins a line, and hides no game.
TEST_F(CheckReport, FilesJoinedWithCatNumberTheGamesAsTheirParts) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string joined =
        mark + Game("Sound", "1. e4 e5 1-0") + mark + Game("Black illegal", "1. e4 e4 1-0") + mark +
        Game("Sound", "1. d4 d5 1-0") + mark + Game("After the end", "1. e4 1-0 e5");
    const std::string lines =
        FindErrorsAndExpectTheCheckersReport(folder.Write("joined.pgn", joined));
    EXPECT_EQ(lines.find("Game 2 "), 0u) << lines;
    EXPECT_NE(lines.find("\nGame 4 "), std::string::npos) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
}

} // namespace
