// Taking positions and games out with the Edit menu and Ctrl+C, and Go to Game.
#include <string>
#include <utility>

#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "command_ids.h"
#include "platform/system.h"
#include "score_pane.h"
#include "score_view.h"
#include "viewer_fixture.h"

namespace {

// The key is named by its character, with no virtual key. Tests pass 'c' unshifted to copy the
// game, and 'C' with shift set to copy the position.
TKeyPress Ctrl(char c, bool shift = false) {
    return {TVirtualKey::None, c, shift, true, false};
}

class CopyOut : public ViewerTest {
  protected:
    // The clipboard starts with known text, so a test can tell a command that left it alone from
    // one that emptied it.
    void SetUp() override { SetClipboardText("before"); }
};

TEST_F(CopyOut, CopyGamePutsTheGameTextAsTheFileHoldsItWithLineFeeds) {
    // The first game has CRLF line ends and the second bare LF, so both kinds go through the copy.
    // The break inside the movetext must survive as one LF. The escape \xA9 ends where it does
    // because neither n nor a quote is a hex digit; a letter from a to f there would be read into
    // it.
    const std::string first = "[Event \"Ost\xC3\xA9nde\"]\r\n[White \"Ren\xC3\xA9\"]\r\n\r\n"
                              "1. e4 {a comment}\r\n e5 1-0\r\n\r\n";
    const std::string second = "[Event \"B\"]\n\n1. d4 d5 *\n";
    TKovWindow& window = StartWithGames(first + second);
    // Moving to the second game first shows that the copy follows the game on show, not the start
    // of the file.
    window.DispatchCommand(ControlDownKeyCommand);
    ASSERT_TRUE(window.ActivateMenuItem(CopyGameCommand));
    EXPECT_EQ(GetClipboardText(), second);
    window.DispatchCommand(ControlUpKeyCommand);
    SimulateKeyPress(window, Ctrl('c'));
    EXPECT_EQ(GetClipboardText(), "[Event \"Ost\xC3\xA9nde\"]\n[White \"Ren\xC3\xA9\"]\n\n"
                                  "1. e4 {a comment}\n e5 1-0\n\n");
}

TEST_F(CopyOut, CtrlCCopiesTheTextSelectedInThePaneInstead) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 1-0"));
    ScoreView* pane = &window.Score().View();
    QTextCursor cursor = pane->textCursor();
    cursor.setPosition(3);
    // KeepAnchor holds the anchor at 3 while the position goes to 5, which selects the two
    // characters of "e4" in "1. e4 e5". Without it nothing would be selected.
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    // textCursor() gives a copy, so the selection reaches the pane only when the cursor is set
    // back.
    pane->setTextCursor(cursor);
    SimulateKeyPress(window, Ctrl('c'));
    EXPECT_EQ(GetClipboardText(), "e4");
    // The menu's Copy Game copies the game all the same.
    ASSERT_TRUE(window.ActivateMenuItem(CopyGameCommand));
    EXPECT_EQ(GetClipboardText(), Game("W", "1. e4 e5 1-0"));
}

TEST_F(CopyOut, CopyPositionPutsTheFenOfTheBoard) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0"));
    SimulateKeyPress(window, Ctrl('C', true));
    EXPECT_EQ(GetClipboardText(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // Five half-moves end at 3. Bb5 with Black to move. The last pawn move was 1... e5, so Nf3,
    // Nc6 and Bb5 bring the half-move clock to 3.
    for (int k = 0; k < 5; ++k) window.HandleDownKeyMsg();
    ASSERT_TRUE(window.ActivateMenuItem(CopyPositionCommand));
    EXPECT_EQ(GetClipboardText(),
              "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3");
}

TEST_F(CopyOut, CopyPositionOfASetUpGameCountsFromItsFen) {
    const std::string game =
        "[SetUp \"1\"]\n[FEN \"r3k2r/1pp2ppp/p1n5/3p4/3P4/2N5/PPP2PPP/R3K2R b KQkq - 3 35\"]\n\n"
        "35... O-O 36. O-O-O a5 37. g4 a4 *\n";
    TKovWindow& window = StartWithGames(game);
    SimulateKeyPress(window, Ctrl('C', true));
    EXPECT_EQ(GetClipboardText(), "r3k2r/1pp2ppp/p1n5/3p4/3P4/2N5/PPP2PPP/R3K2R b KQkq - 3 35");
    // The counters go on from 3 and 35: 35... O-O makes 4 and move 36, 36. O-O-O makes 5, a5
    // resets the clock and makes move 37, and g4 leaves 0 and 37. Both sides have castled, so no
    // rights remain. The square g3 is written although no black pawn could capture there.
    for (int k = 0; k < 4; ++k) window.HandleDownKeyMsg();
    SimulateKeyPress(window, Ctrl('C', true));
    EXPECT_EQ(GetClipboardText(), "r4rk1/1pp2ppp/2n5/p2p4/3P2P1/2N5/PPP2P1P/2KR3R b - g3 0 37");
}

TEST_F(CopyOut, AGameThatIsNotReplayedHasNoPositionToCopy) {
    // One game has a FEN of only three ranks, the other a Variant tag; each is refused for its own
    // reason.
    TKovWindow& window = StartWithGames("[FEN \"8/8/8 w - - 0 1\"]\n\n1. e4 *\n\n"
                                        "[Variant \"Atomic\"]\n\n1. e4 *\n");
    // Answers are queued before the commands that ask, one for each refusal message.
    modal.Push(TModalAnswer::Ok());
    modal.Push(TModalAnswer::Ok());
    ASSERT_TRUE(window.ActivateMenuItem(CopyPositionCommand));
    window.DispatchCommand(ControlDownKeyCommand);
    ASSERT_TRUE(window.ActivateMenuItem(CopyPositionCommand));
    EXPECT_EQ(GetClipboardText(), "before");
    ASSERT_EQ(modal.Asked().size(), 2u);
    EXPECT_EQ(modal.Asked()[0].text, "No position to copy: Set-up position cannot be read.");
    EXPECT_EQ(modal.Asked()[1].text, "No position to copy: Variant not shown.");
}

TEST_F(CopyOut, WithNoFileCopyGameLeavesTheClipboardAlone) {
    TKovWindow& window = Start();
    // The menu item still activates without a file; only the clipboard shows that nothing was
    // copied.
    ASSERT_TRUE(window.ActivateMenuItem(CopyGameCommand));
    EXPECT_EQ(GetClipboardText(), "before");
}

class GoToGame : public ViewerTest {};

TEST_F(GoToGame, CtrlGAsksForTheNumberAndShowsThatGame) {
    std::string games;
    for (const char* white : {"One", "Two", "Three", "Four"}) games += Game(white, "1. e4 e5 1-0");
    TKovWindow& window = StartWithGames(games);
    // One half-move is played first, so that the check of the move label after the jump means
    // something.
    window.HandleDownKeyMsg();
    modal.Push(TModalAnswer::TypeAndOk("3"));
    SimulateKeyPress(window, Ctrl('g'));
    EXPECT_EQ(window.GameBar()->GetPosition(), 3);
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 3 of 4");
    EXPECT_NE(window.HeaderText()->GetText().find("White \"Three\""), std::string::npos);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1. e4")
        << "the half-move is kept, as the bar keeps it";
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_EQ(modal.Asked()[0].templateName, "Go to Game");
}

TEST_F(GoToGame, TheNumbersEndAtTheLastGame) {
    TKovWindow& window = StartWithGames(Game("A", "1. e4 1-0") + Game("B", "1. d4 1-0"));
    // With two games, 3 lies just above the range and 0 just below it. The answers serve the three
    // questions in the order pushed.
    modal.Push(TModalAnswer::TypeRefusedAndCancel("3"));
    modal.Push(TModalAnswer::TypeRefusedAndCancel("0"));
    modal.Push(TModalAnswer::TypeAndOk("2"));
    for (int ask = 0; ask < 3; ++ask) ASSERT_TRUE(window.ActivateMenuItem(GoToGameCommand));
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 2 of 2");
    EXPECT_EQ(modal.Asked().size(), 3u);
}

TEST_F(GoToGame, CancelOrNoFileChangesNothing) {
    TKovWindow& window = StartWithGames(Game("A", "1. e4 1-0") + Game("B", "1. d4 1-0"));
    modal.Push(TModalAnswer::CloseDialog(IdCancel));
    ASSERT_TRUE(window.ActivateMenuItem(GoToGameCommand));
    EXPECT_EQ(window.GameBar()->GetPosition(), 1);
    ExpectAllAnswersUsed();

    TKovWindow& empty = Start();
    ASSERT_TRUE(empty.ActivateMenuItem(GoToGameCommand));
    // The list of questions runs on across both windows, so a count of 1 is the cancelled dialog
    // alone.
    EXPECT_EQ(modal.Asked().size(), 1u) << "no question without a file";
}

TEST(NumberDialog, TakesOnlyANumberInItsRange) {
    int number = 5;
    // The dialog writes its result into number, and only when the entry is accepted; each refused
    // text must leave the 5 in place.
    TNumberDialog dialog(nullptr, "Go to Game", "Game number (1 to 9):", 1, 9, number);
    for (const char* refused : {"0", "10", "", "x", "3x", "-1"}) {
        EXPECT_FALSE(dialog.Enter(refused)) << refused;
        EXPECT_EQ(number, 5);
    }
    EXPECT_TRUE(dialog.Enter(" 9 "));
    EXPECT_EQ(number, 9);
    TNumberDialog many(nullptr, "Go to Game", "Game number (1 to 83,179):", 1, 83179, number);
    // Grouping commas may be typed or left out. Both pairs must have the same type, or the braced
    // list could not be deduced.
    for (const auto& [typed, game] : {std::pair{"83,179", 83179}, std::pair{"3334", 3334}}) {
        EXPECT_TRUE(many.Enter(typed)) << typed;
        EXPECT_EQ(number, game);
    }
    // The upper limit is checked on the number without its comma, one past the last game.
    EXPECT_FALSE(many.Enter("83,180"));
}

} // namespace
