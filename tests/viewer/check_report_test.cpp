// The text report of tolvar-check is what Find Errors puts on the clipboard, line for line.
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "compress.h"
#include "platform/system.h"
#include "viewer_fixture.h"

namespace {

class CheckReport : public ViewerTest {};

TEST_F(CheckReport, IsTheClipboardOfFindErrorsWithItsLineEnds) {
    const std::string games =
        Game("Sound", "1. e4 e5 1-0") + Game("No result", "1. e4 e5 2. Nf3") +
        Game("Skipped number", "1. e4 e5\r\n3. Nf3 1-0") + Game("After the end", "1. e4 1-0 e5") +
        Game("White illegal", "1. e4 e5\r2. Ke3 1-0") + Game("Black illegal", "1. e4 e4 1-0") +
        Game("Text first", "Ruy 1. e4 1-0") + "{a foreword of its own?}\n" +
        Game("Sound", "1. d4 1-0");
    const std::string path = folder.Write("games.pgn.gz", Packed(Packing::Gzip, games));
    StartWith(path);
    modal.Push(TModalAnswer::Yes());
    modal.Push(TModalAnswer::Yes());
    ASSERT_TRUE(Window().ActivateMenuItem(110));
    ExpectAllAnswersUsed();
    const std::optional<std::string> clipboard = GetClipboardText();
    ASSERT_TRUE(clipboard);
    ASSERT_NE(*clipboard, "");

    std::string lines; // the clipboard's CR LF line ends as the system's own
    for (size_t at = 0; at < clipboard->size(); ++at) {
        if (clipboard->compare(at, 2, "\r\n") == 0) ++at;
        lines += (*clipboard)[at];
    }
    const ChildRun run = RunChild({TOLVAR_CHECK_PATH, "-q", path}, folder.Path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, lines);
}

} // namespace
