// Compressed files in the viewer: opened unpacked, their damage told, saved as plain text.
#include <string>

#include <gtest/gtest.h>

#include "compress.h"
#include "viewer_fixture.h"

namespace {

// Packs small PGN texts in each format, opens them in the viewer and checks what is shown, what is
// said about damage and what Save As writes. Answers to dialogs are queued in modal before the
// command that will ask for them, and the questions asked are then read back. The games are built
// with bare line feeds, while saved copies are compared after WithCrLf, since the viewer saves
// with CR LF.
const std::string TwoGames = Game("First", "1. e4 e5 1-0") + Game("Second", "1. d4 d5 2. c4 1-0");

// Puts a CR before each LF without looking at what precedes it, so it must be given text with bare
// line feeds; a CR LF would become CR CR LF.
std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

class CompressedFile : public ViewerTest {};

// The same bytes are opened with and without the format's suffix, so the format has to be told
// from the content.
TEST_F(CompressedFile, EachFormatOpensAsItsGamesWhateverItsName) {
    for (const auto& [packing, name, suffix] : AllPackings) {
        for (const std::string& file : {std::string("two.pgn") + suffix, std::string("two.pgn")}) {
            const std::string path =
                folder.Write(std::string(name) + "/" + file, Packed(packing, TwoGames));
            TKovWindow& window = StartWith(path);
            EXPECT_TRUE(modal.Asked().empty()) << path;
            EXPECT_EQ(window.GetCaption(), "Tolvar  [" + path + "]");
            EXPECT_EQ(window.GameBar()->GetRangeMax(), 2) << path;
            EXPECT_NE(window.HeaderText()->GetText().find("White \"First\""), std::string::npos)
                << window.HeaderText()->GetText();
            window.DispatchCommand(105);
            EXPECT_EQ(window.MoveLabel()->GetText(), "1. e4");
        }
    }
}

TEST_F(CompressedFile, ACutShortFileShowsTheGamesBeforeTheCutAndSaysWhatIsWrong) {
    std::string games;
    // The factor and the modulus share no divisor, so the names do not repeat within the first
    // 100,003 games, and they come in scattered order: W0, W7919, W15838, and at 13 W2944. That
    // keeps the text from packing down to almost nothing and makes a missing or misplaced game
    // show.
    for (int i = 0; games.size() < 400'000; ++i)
        games += Game("W" + std::to_string(i * 7919 % 100'003), "1. e4 e5 1-0");
    const std::string packed = Packed(Packing::Gzip, games);
    const std::string path = folder.Write("cut.pgn.gz", packed.substr(0, packed.size() / 2));
    modal.Push(TModalAnswer::Ok());
    TKovWindow& window = StartWith(path);
    ASSERT_EQ(modal.Asked().size(), 1u);
    const std::string& text = modal.Asked().back().text;
    EXPECT_EQ(modal.Asked().back().caption, "Open File");
    EXPECT_TRUE(StartsWith(text, "The file\n" + path +
                                     "\ncould not be read to its end.\nThe gzip data ends too "
                                     "soon: the file is cut short.\nThe "))
        << text;
    const int shown = window.GameBar()->GetRangeMax();
    // How many games survive depends on the unpacking, so the number is read from the bar and then
    // looked for in the message. The lower bound makes sure that a good part was recovered.
    EXPECT_GT(shown, 100);
    EXPECT_NE(text.find(std::to_string(shown) + " games before it are shown."), std::string::npos)
        << text;
    EXPECT_EQ(window.GetCaption(), "Tolvar  [" + path + "]");

    // Saved, it gives what is shown, and says so.
    const std::string target = (folder.Path() / "shown.pgn").string();
    modal.Push(TModalAnswer::ChooseFile(target));
    modal.Push(TModalAnswer::Ok());
    window.DispatchCommand(113);
    EXPECT_EQ(modal.Asked().back().text,
              "The copy holds the " + std::to_string(shown) +
                  " games shown:\nthe file could not be read to its end: The gzip data ends too "
                  "soon: the file is cut short.");
    // Built again by the same formula, so the copy must hold exactly the first whole games, with
    // no piece of the one at the cut.
    std::string shownGames;
    for (int i = 0; i < shown; ++i)
        shownGames += Game("W" + std::to_string(i * 7919 % 100'003), "1. e4 e5 1-0");
    EXPECT_EQ(ReadBytes(target), WithCrLf(shownGames));

    // Nothing readable at all: the file is not shown.
    const std::string damaged = folder.Write("damaged.pgn.xz", packed.substr(0, 3) + "xx");
    // The first three bytes are gzip's signature and method; the "x" after them falls on the flags
    // byte and sets reserved bits, hence the message. It speaks of gzip although the name ends in
    // .xz.
    modal.Push(TModalAnswer::ChooseFile(damaged));
    modal.Push(TModalAnswer::Ok());
    window.DispatchCommand(102);
    EXPECT_EQ(modal.Asked().back().text,
              "Unable to read the file\n" + damaged +
                  "\nThe gzip data is damaged (unknown header flags set).");
    EXPECT_EQ(window.Cursor().KeptHalfMove(), -1);
    ExpectAllAnswersUsed();
}

TEST_F(CompressedFile, SaveAsWritesThePlainTextUnderTheNameWithoutTheSuffix) {
    for (const auto& [packing, name, suffix] : AllPackings) {
        const std::string path =
            folder.Write(std::string(name) + "/games.pgn" + suffix, Packed(packing, TwoGames));
        StartWith(path);
        const std::string target = (folder.Path() / name / "copy.pgn").string();
        modal.Push(TModalAnswer::ChooseFile(target));
        Window().DispatchCommand(113);
        EXPECT_EQ(modal.Asked().back().fileKind, TFileDialogKind::SaveAs);
        // Only the packing's suffix is dropped from the suggested name, and the dialog opens in
        // the source's own folder.
        EXPECT_EQ(modal.Asked().back().startPath, "games.pgn");
        EXPECT_EQ(modal.Asked().back().startFolder, (folder.Path() / name).string());
        EXPECT_EQ(ReadBytes(target), WithCrLf(TwoGames)) << name;
    }
    // Without a suffix to drop, the usual pattern.
    StartWith(folder.Write("packed.pgn", Packed(Packing::Zstd, TwoGames)));
    // Cancelling is enough here, as only the suggested name matters.
    modal.Push(TModalAnswer::CancelFile());
    Window().DispatchCommand(113);
    EXPECT_EQ(modal.Asked().back().startPath, "*.pgn");
    ExpectAllAnswersUsed();
}

} // namespace
