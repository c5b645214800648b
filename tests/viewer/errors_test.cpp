// Find Errors: asked first only where it is slow, the faulty games listed in the text pane and
// a list that leads to them, and put on the clipboard.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include "command_ids.h"
#include "corpus.h"
#include "dataman.h"
#include "error_results_pane.h"
#include "gamecheck.h"
#include "pape.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "viewer_fixture.h"
#include "window_moves.h"

namespace {

// The texts a label showed each time it was painted.
class PaintedTexts : public QObject {
  public:
    // The cast holds only while the label's widget is a QLabel. The filter sees paint events sent
    // to that widget alone.
    explicit PaintedTexts(TStatic& label) : label_(static_cast<QLabel*>(label.GetWidget())) {
        label_->installEventFilter(this);
    }
    // The destructor still reaches the label, so the label must outlive this object.
    ~PaintedTexts() override { label_->removeEventFilter(this); }
    // A filter runs before the widget handles the event, so the text stored is the one about to be
    // painted. Returning false lets the painting go on. A text replaced before a paint came is not
    // recorded, and one painted twice is recorded twice.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) texts.push_back(label_->text().toStdString());
        return false;
    }
    std::vector<std::string> texts;

  private:
    QLabel* label_;
};

// How many characters were sent to a text pane, summed over every text set.
class PaneTraffic : public QObject {
  public:
    explicit PaneTraffic(TEdit& pane) {
        auto* edit = static_cast<QPlainTextEdit*>(pane.GetWidget());
        // contentsChange reports the position, the characters removed and those added; only the
        // last are summed, so clearing the pane costs nothing here. Passing this as the context
        // ends the connection when the counter dies.
        QObject::connect(edit->document(), &QTextDocument::contentsChange, this,
                         [this](int, int, int added) { characters += added; });
    }
    long characters = 0;
};

class FindErrors : public ViewerTest {
  protected:
    // Runs Find Errors on a file too small to ask first, giving the answer to the clipboard
    // question, or OK to the message of a clean file when no question is expected; returns what
    // the pane showed during the question.
    std::string RunFindErrors(std::optional<int> clipboardAnswer) {
        std::string paneDuringQuestion;
        if (clipboardAnswer) {
            TModalAnswer answer =
                *clipboardAnswer == IdYes ? TModalAnswer::Yes() : TModalAnswer::No();
            modal.Push(std::move(answer).While(
                [&] { paneDuringQuestion = Window().GameText()->GetText(); }));
        } else {
            modal.Push(TModalAnswer::Ok());
        }
        EXPECT_TRUE(Window().ActivateMenuItem(110));
        return paneDuringQuestion;
    }
};

TEST_F(FindErrors, ListsEachKindOfErrorAndPutsTheListOnTheClipboard) {
    const std::string games =
        Game("Sound", "1. e4 e5 1-0") + Game("No result", "1. e4 e5 2. Nf3") +
        Game("Skipped number", "1. e4 e5 3. Nf3 1-0") + Game("After the end", "1. e4 1-0 e5") +
        Game("White illegal", "1. e4 e5 2. Ke3 1-0") + Game("Black illegal", "1. e4 e4 1-0") +
        Game("Text first", "Ruy 1. e4 1-0") + Game("Sound", "1. d4 1-0");
    const std::string report = "Game 2 No game result at move 2\r\n"
                               "Game 3 Bad move number at move 1\r\n"
                               "Game 4 Moves after game over at move 1\r\n"
                               "Game 5 White's move 2 illegal\r\n"
                               "Game 6 Black's move 1 illegal\r\n"
                               "Game 7 Bad move number at move 0\r\n";
    TKovWindow& window = StartWithGames(games);
    SetClipboardText("before");
    // Game 5 at its second half-move.
    for (int i = 0; i < 4; ++i) window.DispatchCommand(ControlDownKeyCommand);
    window.DispatchCommand(105);
    window.DispatchCommand(105);
    ASSERT_EQ(window.MoveLabel()->GetText(), "1...e5");

    EXPECT_EQ(RunFindErrors(IdYes), report);
    EXPECT_EQ(GetClipboardText(), report);
    ASSERT_EQ(modal.Asked().size(), 1u) << "a small file is checked without asking";
    EXPECT_EQ(modal.Asked()[0].text, "Would you like the errors sent to the clipboard?");
    EXPECT_EQ(modal.Asked()[0].caption, "Errors to clipboard?");
    EXPECT_EQ(modal.Asked()[0].style, MbYesNo | MbIconExclamation);

    // The game shown before, at the same half-move, with its movetext back in the pane.
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 5 of 8");
    EXPECT_EQ(window.MoveLabel()->GetText(), "1...e5");
    EXPECT_EQ(ScoreText(window), "1. e4 e5 2. Ke3 1-0");
    EXPECT_TRUE(window.ScoreControl()->IsShown());
    EXPECT_EQ(window.ScoreLabel()->GetText(), "Game Score");
    EXPECT_EQ(GetCursor(), TCursor::Arrow);
}

TEST_F(FindErrors, AnsweringNoKeepsTheClipboardOrSkipsTheScan) {
    TKovWindow& window = StartWithGames(Game("No result", "1. e4"));
    SetClipboardText("before");
    RunFindErrors(IdNo);
    EXPECT_EQ(GetClipboardText(), "before");
    EXPECT_TRUE(StartsWith(ScoreText(window), "1. e4"));

    window.SetFindErrorsSpeed(1); // a byte a second: the file is slow to check
    modal.Push(TModalAnswer::No());
    window.DispatchCommand(110);
    EXPECT_EQ(modal.Asked().size(), 2u) << "no scan, no second question";
    EXPECT_TRUE(StartsWith(ScoreText(window), "1. e4"));
}

TEST_F(FindErrors, AFileWithoutErrorsSaysSoAndAsksNothingMore) {
    TKovWindow& window = StartWithGames(Game("Sound", "1. e4 e5 1-0"));
    PaintedTexts progress(*window.ScoreLabel());
    RunFindErrors(std::nullopt);
    ExpectAllAnswersUsed();
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_EQ(modal.Asked()[0].text, "No errors found in 1 game.");
    EXPECT_EQ(modal.Asked()[0].caption, "Find Errors");
    EXPECT_EQ(modal.Asked()[0].style, MbOk);
    EXPECT_EQ(window.ErrorResults(), nullptr) << "no list of no games";
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1 of 1");
    // The progress label showed the game checked, then its caption again.
    ASSERT_FALSE(progress.texts.empty());
    EXPECT_EQ(progress.texts.front(), "Game 1 ");
    EXPECT_EQ(progress.texts.back(), "Game Score");
}

TEST_F(FindErrors, ACleanFileOfManyGamesGivesTheirCount) {
    std::string games;
    for (int game = 0; game < 12; ++game) games += Game("Sound", "1. d4 d5 1/2-1/2");
    TKovWindow& window = StartWithGames(games);
    RunFindErrors(std::nullopt);
    ExpectAllAnswersUsed();
    EXPECT_EQ(modal.Asked().back().text, "No errors found in 12 games.");
    EXPECT_TRUE(StartsWith(ScoreText(window), "1. d4")) << "the game is shown again";
}

TEST_F(FindErrors, DoesNothingWithoutAFile) {
    TKovWindow& window = Start();
    window.DispatchCommand(110);
    EXPECT_TRUE(modal.Asked().empty());
}

TEST_F(FindErrors, ListsEveryFaultyGameHoweverLongTheList) {
    std::string games;
    std::string report;
    for (int game = 1; game <= 600; ++game) {
        games += Game("G", game % 3 == 0 ? "1. e4 e5 1-0" : "1. e4 e5 2. Nf3");
        if (game % 3 != 0)
            report += "Game " + std::to_string(game) + " No game result at move 2\r\n";
    }
    ASSERT_GT(report.size(), 8000u);
    TKovWindow& window = StartWithGames(games);
    PaneTraffic traffic(*window.GameText());
    long sentDuringScan = 0;
    modal.Push(TModalAnswer::Yes().While([&] {
        EXPECT_EQ(window.GameText()->GetText(), report);
        sentDuringScan = traffic.characters;
    }));
    window.DispatchCommand(110);
    EXPECT_EQ(GetClipboardText(), report);
    // The pane is not sent the whole report again for every line.
    EXPECT_LE(sentDuringScan, long(3 * report.size()));
    ASSERT_NE(window.ErrorResults(), nullptr);
    EXPECT_EQ(window.ErrorResults()->List()->model()->rowCount(), 400);
}

TEST_F(FindErrors, AsksFirstOnlyWhereTheCheckIsExpectedToTakeMoreThanTwoSeconds) {
    TKovWindow& window = StartWithGames(Game("No result", "1. e4"));
    const double size = double(window.Store().GetTextSize());
    ASSERT_GT(size, 0);
    const struct {
        double speed; // bytes a second
        bool asks;
    } cases[] = {
        {FindErrorsBytesPerSecond, false},
        {size, false},      // a second
        {size / 2.5, true}, // two and a half seconds
        {size / 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        window.SetFindErrorsSpeed(c.speed);
        const size_t asked = modal.Asked().size();
        if (c.asks) modal.Push(TModalAnswer::Yes());
        modal.Push(TModalAnswer::No()); // to the clipboard
        window.DispatchCommand(110);
        ExpectAllAnswersUsed();
        ASSERT_EQ(modal.Asked().size(), asked + (c.asks ? 2 : 1));
        EXPECT_EQ(modal.Asked()[asked].caption,
                  c.asks ? "Error checking is slow" : "Errors to clipboard?");
        if (c.asks) {
            EXPECT_EQ(modal.Asked()[asked].text, "Are you sure you wish to continue?");
            EXPECT_EQ(modal.Asked()[asked].style, MbYesNo | MbIconExclamation);
        }
    }
}

TEST_F(FindErrors, TheListOfFaultyGamesLeadsToEachAtItsMoveAtFault) {
    const std::string games =
        Game("Sound", "1. e4 e5 1-0") + Game("Tal", "1. e4 e5 2. Nf3 Nc6 3. Ke3 1-0") +
        Game("Petrosian", "1. d4 d5 3. c4 e6 1-0") + Game("Sound", "1. c4 1-0") +
        Game("Smyslov", "1. e4 e5 2. Nf3");
    TKovWindow& window = StartWithGames(games);
    RunFindErrors(IdNo);
    ExpectAllAnswersUsed();
    ErrorResultsPane* pane = window.ErrorResults();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->CountLabel()->text(), "3 faulty games of 5 games checked");
    QTreeView* list = pane->List();
    const QAbstractItemModel* lines = list->model();
    const struct {
        QString game, white, fault;
        std::string gameLabel, moveLabel;
    } rows[] = {
        {"2", "Tal", "White's move 3 illegal", "Game 2 of 5", "3. Ke3 illegal"},
        {"3", "Petrosian", "Bad move number at move 1", "Game 3 of 5", "2. bad move number"},
        // As far as the move bar goes in a game without a result.
        {"5", "Smyslov", "No game result at move 2", "Game 5 of 5", "1...e5"},
    };
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(list->currentIndex().row(), 0);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const auto text = [&](int column) { return lines->index(row, column).data().toString(); };
        EXPECT_EQ(text(0), rows[row].game);
        EXPECT_EQ(text(1), rows[row].white);
        EXPECT_EQ(text(2), "Black");
        EXPECT_EQ(text(3), rows[row].fault);
        // Enter on the first line, a double click on the others.
        list->setCurrentIndex(lines->index(row, 0));
        if (row == 0) {
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            const QRect line = list->visualRect(lines->index(row, 1));
            // A double click reaches the view as a click and then the second press.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
        }
        EXPECT_EQ(window.GameLabel()->GetText(), rows[row].gameLabel);
        EXPECT_EQ(window.MoveLabel()->GetText(), rows[row].moveLabel);
    }
    // The line of the game shown is chosen, where the game has one.
    window.ShowGame(3);
    EXPECT_EQ(list->currentIndex().row(), 1);
    window.ShowGame(4);
    EXPECT_EQ(list->currentIndex().row(), 1) << "a sound game has no line";
    // Another file, or a new board: the lines lead nowhere any more.
    window.OpenFile(folder.Write("other.pgn", Game("Other", "1. e4 1-0")));
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(lines->rowCount(), 0);
    window.OpenFile(folder.Write("faulty.pgn", games));
    RunFindErrors(IdNo);
    ASSERT_EQ(lines->rowCount(), 3);
    window.Moves().NewBoard();
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(lines->rowCount(), 0);
}

// The files joined into one, as a user might; fewer of them under the sanitizers.
std::string JoinedFiles(std::vector<std::filesystem::path> files, const TempDir& folder) {
    const bool sanitized = std::getenv("TOLVAR_SANITIZED") != nullptr;
    // The list is cut to its first three files, and a shorter one is left as it is.
    if (sanitized && files.size() > 3) files.resize(3);
    const std::string joined = (folder.Path() / "corpus.pgn").string();
    std::ofstream out(joined, std::ios::binary);
    // The extra line feed keeps a file without a final line end from running into the first line
    // of the next.
    for (const auto& file : files) out << ReadBytes(file.string()) << "\n";
    return joined;
}

class FindErrorsInCorpus : public FindErrors, public testing::WithParamInterface<Corpus> {};

TEST_P(FindErrorsInCorpus, ScansItWholeAndReportsWhatTheGameCheckFinds) {
    const std::vector<std::filesystem::path> files = PgnFiles(GetParam());
    if (files.empty()) GTEST_SKIP() << WhyNoFiles(GetParam());
    const std::string path = JoinedFiles(files, folder);
    // What the check of each game finds, the store read on its own.
    pgnDataMan store;
    store.LoadGames(path);
    ASSERT_GT(store.GetGameCount(), 100);
    std::string report;
    {
        ParseAndPlayEngine engine;
        for (int game = 1; game <= store.GetGameCount(); ++game) {
            engine.Reset(store.GetpGame(game), store.GetGameStart(game));
            const std::string error = FindGameError(engine);
            if (!error.empty()) report += "Game " + std::to_string(game) + " " + error + "\r\n";
        }
    }
    TKovWindow& window = StartWith(path);
    PaintedTexts progress(*window.ScoreLabel());
    RunFindErrors(report.empty() ? std::nullopt : std::optional<int>(IdYes));
    ExpectAllAnswersUsed();
    if (!report.empty()) {
        EXPECT_EQ(GetClipboardText(), report);
    } else {
        EXPECT_EQ(modal.Asked().back().text,
                  "No errors found in " + GroupedNumber(store.GetGameCount()) + " games.");
    }
    EXPECT_EQ(window.ErrorReport(), report);
    ASSERT_FALSE(progress.texts.empty());
    EXPECT_EQ(progress.texts.front(), "Game 1 ");
    EXPECT_EQ(progress.texts.back(), "Game Score");
}

INSTANTIATE_TEST_SUITE_P(FindErrors, FindErrorsInCorpus,
                         testing::Values(SmallCorpus(), BigCorpus()),
                         [](const auto& info) { return info.param.name; });

} // namespace
