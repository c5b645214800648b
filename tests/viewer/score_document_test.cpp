// The game score as the pane sets it: moves flowing with their numbers as players write them,
// comments and variations in their place, and every move a target.
#include "score_document.h"

#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "gamestart.h"
#include "pape.h"
#include "platform/fonts.h"
#include "score_view.h"
#include "variation_tree.h"

namespace {

struct ReadGame {
    explicit ReadGame(const std::string& text, const std::string& tags = {})
        : movetext(text), start(tags.empty() ? StandardStart() : ReadGameStart(tags)) {
        ParseAndPlayEngine engine;
        engine.Reset(movetext.c_str(), start);
        tree = BuildVariationTree(engine);
        score = ScoreDocument(movetext, tree, start);
    }
    std::string movetext;
    GameStart start;
    VariationTree tree;
    ScoreDocument score;
};

// Under an application, whose font may lack a glyph's sign: the document keeps the sign and
// leaves the drawing to the view.
TEST(ScoreDocument, ReadsAsPlayersWriteIt) {
    int argc = 0;
    QApplication* app = qApp ? nullptr : new QApplication(argc, nullptr);
    const struct {
        const char* movetext;
        const char* reads;
    } cases[] = {
        // Line breaks of the file go; repeated numbers around clock comments go with them.
        {"1. e4 {[%clk 0:05:00]} 1... e5 {[%clk 0:05:00]}\n2. Nf3 {[%clk 0:04:59]} 2... Nc6 1-0",
         "1. e4 e5 2. Nf3 Nc6 1-0"},
        // A comment before, after and between moves; Black's number only after it.
        {"{Leading words} 1. e4 {The king's pawn.} 1... e5 2. Nf3 {Then\n  the knight} Nc6 *",
         "Leading words 1. e4 The king's pawn. 1... e5 2. Nf3 Then the knight 2... Nc6 *"},
        // Nested variations, a variation starting with Black's move, glyphs as signs.
        {"1. e4 e5 2. Nf3 (2. f4 exf4 (2... d5 3. exd5) 3. Nf3) 2... Nc6 3. Bb5 $1 $14 a6 1/2-1/2",
         "1. e4 e5 2. Nf3 (2. f4 exf4 (2... d5 3. exd5) 3. Nf3) 2... Nc6 3. Bb5! \u2A72 3... a6 "
         "1/2-1/2"},
        // A rest-of-line comment and a word that is no move.
        {"1. e4 ; the best\n e5 2. xyzzy *", "1. e4 the best 1... e5 2. xyzzy *"},
        // Numbers written against their moves, as many databases write them.
        {"1.e4 e5 2.Nf3 Nc6 3.Bb5 3...a6 1-0", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0"},
        // A number the file gets wrong stays, where the replay stops.
        {"1. e4 e5 2. Nf3 Nc6 4. Bb5 a6 *", "1. e4 e5 2. Nf3 Nc6 4. Bb5 a6 *"},
        {"1.e4 e5 2.Nf3 3...Nc6 *", "1. e4 e5 2. Nf3 3... Nc6 *"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadGame(c.movetext).score.PlainText(), c.reads) << c.movetext;
    delete app;
}

TEST(ScoreDocument, ASetUpGameWithBlackToMoveNumbersFromItsFen) {
    const ReadGame game("35... Kg7 36. Rd7 Kf6 *",
                        "[FEN \"8/8/8/8/8/5k2/3R4/6K1 b - - 0 35\"]\n[SetUp \"1\"]\n");
    EXPECT_EQ(game.score.PlainText(), "35... Kg7 36. Rd7 Kf6 *");
}

// Each move of the tree has a run, which begins with the move's name.
void ExpectEveryMoveATarget(const ReadGame& game) {
    for (size_t line = 0; line < game.tree.lines.size(); ++line) {
        for (size_t move = 0; move < game.tree.lines[line].moves.size(); ++move) {
            const int run = game.score.RunOfMove(static_cast<int>(line), static_cast<int>(move));
            ASSERT_GE(run, 0) << line << " " << move;
            EXPECT_TRUE(game.score.Runs()[static_cast<size_t>(run)].text.starts_with(
                game.tree.lines[line].moves[move].Name(game.movetext)));
        }
    }
}

TEST(ScoreDocument, EveryMoveOfEveryLineIsATarget) {
    const ReadGame game("1. e4 e5 (1... c5 2. Nf3 (2. c3 d5 (2... Nf6 3. e5))) 2. Nf3 *");
    ExpectEveryMoveATarget(game);
    const int deepest = game.score.RunOfMove(3, 1);
    ASSERT_GE(deepest, 0);
    EXPECT_EQ(game.score.Runs()[static_cast<size_t>(deepest)].text, "e5");
    EXPECT_EQ(game.score.Runs()[static_cast<size_t>(deepest)].depth, 3);
}

// Texts that run what the replay takes for moves into other words or numbers, or begin them
// with a stray brace, parenthesis or vertical tab, still give each of those moves a target.
TEST(ScoreDocument, MovesRunTogetherWithOtherWordsAreTargetsToo) {
    for (const char* movetext :
         {". e4!a7?m O-O#? *\n", "e4{g1d}e5$1 2. *e5$1 2. Bb5) a6*\n", "2 \".r \v1. d4 *\n",
          "} 1..3 4{ [%clk 5:04:58] } 2... N } 2... e6 { [%clk 0:02:\n",
          "} e5 %{[e } e4] 0* -O\n"}) {
        SCOPED_TRACE(movetext);
        ExpectEveryMoveATarget(ReadGame(movetext));
    }
}

// The lines the user added, found by where their text stands: a variation of one's own with
// the number it leaves before the game's next move, moves added at a variation's end and at
// the main line's end.
TEST(ScoreDocument, MarksTheRunsOfTheUsersOwnLines) {
    const struct {
        const char* movetext;
        const char* own; // the first text of the movetext that is the user's
        const char* ownRuns;
    } cases[] = {
        {"1. e4 e5 2. Nf3 Nc6 (2... Nf6 3. Nxe5) 3. Bb5 1-0", "(2... Nf6 3. Nxe5) 3. ",
         "( 2... Nf6 3. Nxe5 )"},
        {"1. e4 e5 (1... c5 2. Nf3) 2. Nf3 *", "2. Nf3", "2. Nf3"},
        {"1. e4 e5 2. Nf3 *", "2. Nf3", "2. Nf3"},
        {"1. e4 {A comment} e5 2. Nf3 *", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movetext);
        const std::string movetext = c.movetext;
        const size_t at = movetext.find(c.own);
        ASSERT_NE(at, std::string::npos);
        const size_t length = std::strlen(c.own);
        const std::vector<TextRange> own =
            length ? std::vector<TextRange>{{at, at + length}} : std::vector<TextRange>{};
        const ReadGame game(movetext);
        const ScoreDocument score(movetext, game.tree, game.start, own);
        std::string ownRuns;
        for (const ScoreRun& run : score.Runs()) {
            if (!run.own) continue;
            if (!ownRuns.empty()) ownRuns += ' ';
            ownRuns += run.text;
        }
        EXPECT_EQ(ownRuns, c.ownRuns);
        EXPECT_EQ(score.PlainText(), game.score.PlainText()) << "read as any variation";
    }
}

TEST(ScoreView, AClickOnAMoveThreeVariationsDeepNamesIt) {
    int argc = 0;
    QApplication* app = qApp ? nullptr : new QApplication(argc, nullptr);
    {
        const ReadGame game("1. e4 e5 (1... c5 2. Nf3 (2. c3 d5 (2... Nf6 3. e5))) 2. Nf3 *");
        ScoreView view;
        view.resize(500, 300);
        view.show();
        view.ShowScore(game.score);
        QSignalSpy clicked(&view, &ScoreView::moveClicked);
        const auto [from, to] = view.MoveSpan(3, 1);
        ASSERT_GE(from, 0);
        QTextCursor cursor(view.document());
        cursor.setPosition(from + 1);
        const QPoint at = view.cursorRect(cursor).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked[0][0].toInt(), 3);
        EXPECT_EQ(clicked[0][1].toInt(), 1);

        view.MarkMove(0, 2);
        ASSERT_EQ(view.extraSelections().size(), 1);
        EXPECT_EQ(view.extraSelections()[0].cursor.selectedText(), "Nf3");
    }
    delete app;
}

// The view draws a sign that its font lacks in plain characters, and a plain one as it is.
TEST(ScoreView, WritesASignItsFontLacksInPlainCharacters) {
    int argc = 0;
    QApplication* app = qApp ? nullptr : new QApplication(argc, nullptr);
    {
        const ReadGame game("1. e4 $14 e5 $1 2. Nf3 $18 *");
        ScoreView view;
        view.ShowScore(game.score);
        const std::string better = TextFontShows("\u2A72") ? "\u2A72" : "+=";
        const std::string winning = TextFontShows("+\u2212") ? "+\u2212" : "+-";
        EXPECT_EQ(view.toPlainText().toStdString(),
                  "1. e4 " + better + " 1... e5! 2. Nf3 " + winning + " *");
    }
    delete app;
}

} // namespace
