// The game score in the text pane: the current move marked and kept in view, clicks on its
// moves, and the clocks beside its caption.
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "command_ids.h"
#include "platform/system.h"
#include "viewer_fixture.h"
#include "zubmain.h"

namespace {

class ScorePane : public ViewerTest {
  protected:
    QPlainTextEdit& Pane() {
        return *static_cast<QPlainTextEdit*>(Window().GameText()->GetWidget());
    }

    // The text that the pane shows marked, empty when nothing is.
    std::string Marked() {
        const auto marks = Pane().extraSelections();
        if (marks.empty()) return "";
        EXPECT_EQ(marks.size(), 1);
        return marks.front().cursor.selectedText().toStdString();
    }
    // The marked range as bytes of the pane's text.
    std::string MarkedBytes() {
        const auto [from, to] = Window().GameText()->GetMarkedRange();
        return Window().GameText()->GetText().substr(from, to - from);
    }
    void GoTo(int halfMove) { SimulateScroll(*Window().MoveBar(), TScrollAction::Thumb, halfMove); }
    void ClickOn(const std::string& word, size_t nth = 0) {
        const std::string& text = Window().GameText()->GetText();
        size_t at = text.find(word);
        for (size_t n = 0; n < nth; ++n) at = text.find(word, at + 1);
        ASSERT_NE(at, std::string::npos) << word;
        SimulateCharacterClick(*Window().GameText(), at + word.size() - 1);
    }
};

TEST_F(ScorePane, TheCurrentMoveIsMarked) {
    const std::string movetext = "1. e4 {Best by test} e5 2. Nf3 (2. f4 exf4 3. Bc4 $5) 2... Nc6 "
                                 "3. Bb5 a6 $1 4. Ba4 1/2-1/2";
    TKovWindow& window = StartWithGames(Game("W", movetext));
    EXPECT_EQ(Marked(), "") << "the start position";
    const struct {
        int halfMove;
        const char* marked; // none where the pane shows an annotation instead
    } steps[] = {{2, "e5"},    {4, "Nc6"}, {7, "Ba4"},   {5, "Bb5"},
                 {3, nullptr}, {0, ""},    {1, nullptr}, {6, nullptr}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.halfMove);
        GoTo(step.halfMove);
        if (!step.marked) {
            EXPECT_FALSE(StartsWith(window.GameText()->GetText(), "1. e4")) << "an annotation";
            EXPECT_EQ(Marked(), "");
            continue;
        }
        EXPECT_TRUE(StartsWith(window.GameText()->GetText(), "1. e4 {Best by test}"));
        EXPECT_EQ(Marked(), step.marked);
        EXPECT_EQ(MarkedBytes(), step.marked);
    }
}

TEST_F(ScorePane, TheMarkShowsTheMoveAsWrittenAndAnIllegalMove) {
    TKovWindow& window =
        StartWithGames(Game("W", "1. e4 e5 2. Qh5!? Nc6 3. Qxf7+ Kxf7 4. Ke3 1-0"));
    GoTo(6);
    EXPECT_EQ(Marked(), "Kxf7");
    GoTo(5);
    EXPECT_EQ(Marked(), "Qxf7+");
    GoTo(7);
    EXPECT_EQ(window.MoveLabel()->GetText(), "4. Ke3 illegal");
    EXPECT_EQ(Marked(), "Ke3");
}

TEST_F(ScorePane, TheSampleGamesSlipIsCalledIllegal) {
    TKovWindow& window = StartWith(TOLVAR_SAMPLES "/classics.pgn");
    SimulateScroll(*window.GameBar(), TScrollAction::Thumb, 7);
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 7 of 7");
    GoTo(13);
    EXPECT_EQ(window.MoveLabel()->GetText(), "7. Nd6# illegal");
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[36], 2) << "the knight still on e5";
    EXPECT_EQ(Marked(), "Nd6#");
}

TEST_F(ScorePane, TheMarkedMoveIsKeptInView) {
    std::string movetext;
    for (int move = 1; move <= 60; ++move) {
        movetext += std::to_string(move) + (move % 2 ? ". Nf3 Nf6\n" : ". Ng1 Ng8\n");
    }
    movetext += "1-0";
    StartWithGames(Game("W", movetext));
    QPlainTextEdit& pane = Pane();
    for (int halfMove : {120, 1, 61}) {
        SCOPED_TRACE(halfMove);
        GoTo(halfMove);
        const QTextCursor mark = pane.extraSelections().front().cursor;
        QTextCursor start(pane.document());
        start.setPosition(mark.selectionStart());
        EXPECT_TRUE(pane.viewport()->rect().contains(pane.cursorRect(start)));
    }
}

TEST_F(ScorePane, AClickOnAMainLineMoveGoesThere) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 {Knight out} 3. Bb5 a6 1-0"));
    ClickOn("Nc6");
    EXPECT_EQ(window.MoveLabel()->GetText(), "2...Nc6");
    EXPECT_EQ(window.MoveBar()->GetPosition(), 4);
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 4);
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[42], 2) << "the knight on c6";
    EXPECT_EQ(window.GameText()->GetText(), "Knight out\r\n") << "as if the bar had gone there";
    GoTo(5);
    ClickOn("e4");
    EXPECT_EQ(window.MoveLabel()->GetText(), "1. e4");
    EXPECT_EQ(Marked(), "e4");
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[28], 1);
    EXPECT_EQ(window.Cursor().Replay().GetPosition().board[42], 0);
    ClickOn("a6");
    EXPECT_EQ(window.MoveLabel()->GetText(), "3...a6");
    EXPECT_EQ(GetFocus(), nullptr) << "the pane does not keep the focus";
}

TEST_F(ScorePane, InALongLatin1LineEachMoveIsMarkedAndClickedWhereItStands) {
    // Broken at a blank, the line of the file holds twice as many bytes in UTF-8 as it shows
    // characters before the moves.
    std::string comment;
    for (int word = 0; word < 24; ++word) comment += "\xE9t\xE9 ";
    TKovWindow& window = StartWithGames(
        Game("W", "{" + comment + "} 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0"));
    const char* moves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7"};
    GoTo(1);
    ASSERT_NE(window.GameText()->GetText().find("\u00E9t\u00E9\r\n"), std::string::npos)
        << "the line is broken";
    for (int k = 10; k >= 1; --k) {
        SCOPED_TRACE(k);
        GoTo(k);
        EXPECT_EQ(Marked(), moves[k - 1]);
    }
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        ClickOn(moves[k - 1]);
        EXPECT_EQ(window.MoveBar()->GetPosition(), k);
        EXPECT_EQ(Marked(), moves[k - 1]);
    }
}

TEST_F(ScorePane, AClickBesideAMoveDoesNothing) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 {Knight out} 3. Bb5 a6 1-0"));
    GoTo(2);
    // The variation's moves are places of their own (VariationSteps).
    for (const char* word : {"2.", "1-0", "Knight", " ", "("}) {
        ClickOn(word);
        EXPECT_EQ(window.MoveLabel()->GetText(), "1...e5") << word;
    }
    // While the pane shows an annotation, the score is not there to be clicked.
    GoTo(4);
    SimulateCharacterClick(*window.GameText(), 0);
    EXPECT_EQ(window.MoveLabel()->GetText(), "2...Nc6");
}

TEST_F(ScorePane, ALongCommentIsWrappedToThePaneAndTheScoreIsNot) {
    std::string comment;
    while (comment.size() < 300) comment += "White may choose any move they consider good here ";
    TKovWindow& window = StartWithGames(Game("W", "{" + comment + "} 1. e4 e5 2. Nf3 Nc6 1-0"));
    QApplication::processEvents();
    ASSERT_TRUE(StartsWith(window.GameText()->GetText(), "White may choose"));
    EXPECT_GE(Pane().document()->firstBlock().layout()->lineCount(), 3);
    EXPECT_EQ(Pane().horizontalScrollBar()->maximum(), 0) << "no scrolling sideways";
    GoTo(2);
    QApplication::processEvents();
    EXPECT_EQ(Pane().lineWrapMode(), QPlainTextEdit::NoWrap) << "the score breaks its own lines";
    EXPECT_EQ(Marked(), "e5");
    GoTo(0);
    EXPECT_EQ(Pane().lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(ScorePane, ClocksAndEvaluationStandBesideTheCaption) {
    TKovWindow& window = StartWithGames(
        Game("W", "1. e4 { [%eval 0.31] [%clk 0:05:00] } 1... e5 { [%clk 0:04:58] } 2. Nf3 "
                  "{ [%eval #3] [%clk 0:04:52] } 1-0") +
        Game("X", "1. d4 d5 1-0"));
    EXPECT_EQ(window.ClockLabel()->GetText(), "");
    GoTo(1);
    EXPECT_EQ(window.ClockLabel()->GetText(), "White 5:00 \u00B7 +0.31");
    EXPECT_TRUE(StartsWith(window.GameText()->GetText(), "1. e4 1... e5 2. Nf3 1-0"))
        << "the score stays, without the commands";
    EXPECT_EQ(Marked(), "e4");
    GoTo(3);
    EXPECT_EQ(window.ClockLabel()->GetText(), "White 4:52 \u00B7 Black 4:58 \u00B7 #3");
    // Find Errors shows its progress beside no clocks, and the game's again afterwards.
    std::string clocksDuringScan = "not asked";
    modal.Push(TModalAnswer::Yes());
    modal.Push(
        TModalAnswer::Ok().While([&] { clocksDuringScan = window.ClockLabel()->GetText(); }));
    window.DispatchCommand(110);
    ExpectAllAnswersUsed();
    EXPECT_EQ(clocksDuringScan, "");
    EXPECT_EQ(window.ClockLabel()->GetText(), "White 4:52 \u00B7 Black 4:58 \u00B7 #3");
    window.DispatchCommand(ControlDownKeyCommand);
    EXPECT_EQ(window.ClockLabel()->GetText(), "") << "a game without clocks";
    const TRect caption = window.ScoreLabel()->GetRect();
    const TRect clocks = window.ClockLabel()->GetRect();
    EXPECT_EQ(clocks.top, caption.top);
    EXPECT_GT(clocks.left, caption.left);
}

} // namespace
