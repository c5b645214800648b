// Start and end of a run: the command line, the start-up text, the dialogs of the Help menu
// and Exit.
#include <ctime>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "commandline.h"
#include "fortune.h"
#include "viewer_fixture.h"
#include "tolvar_version.h"

namespace {

// Holds a command line in the form that main receives: a count and an array of writable char
// pointers. The pointers lead into the buffers of words, so a copy of an Arguments would still
// point at the strings of the one it was copied from.
struct Arguments {
    std::vector<std::string> words;
    std::vector<char*> pointers;
    explicit Arguments(std::vector<std::string> given) : words(std::move(given)) {
        // The pointers are taken only once words has its final size; a later push_back could move
        // the strings and leave them dangling.
        for (std::string& word : words) pointers.push_back(word.data());
        // argv ends with a null pointer, which Count() leaves out.
        pointers.push_back(nullptr);
    }
    int Count() const { return int(words.size()); }
    char** Values() { return pointers.data(); }
};

// The program's own name is dropped and so is --classic-keys, wherever it stands, without leaving
// a second blank behind. Blanks inside one argument survive: "my  games.pgn" keeps its two, while
// "my" and "games.pgn" as separate words get one.
TEST(CommandLine, ArgumentsJoinWithSingleBlanks) {
    const struct {
        std::vector<std::string> argv;
        std::string joined;
    } cases[] = {
        {{"tolvar"}, ""},
        {{"tolvar", "games.pgn"}, "games.pgn"},
        {{"tolvar", "my  games.pgn"}, "my  games.pgn"},
        {{"tolvar", "my", "games.pgn"}, "my games.pgn"},
        {{"tolvar", "--classic-keys", "games.pgn"}, "games.pgn"},
        {{"tolvar", "my", "--classic-keys", "games.pgn"}, "my games.pgn"},
        {{"tolvar", "--classic-keys"}, ""},
    };
    for (const auto& c : cases) {
        Arguments arguments(c.argv);
        EXPECT_EQ(JoinArguments(arguments.Count(), arguments.Values()), c.joined);
    }
}

// An answer is given only when the option is the sole argument. With anything before or after it,
// as in "--help x" or "x --version", the result is empty and the program goes on to its window.
TEST(CommandLine, OnlyALoneHelpOrVersionIsAnsweredWithoutAWindow) {
    Arguments version({"tolvar", "--version"});
    EXPECT_EQ(AnswerWithoutWindow(version.Count(), version.Values()), std::string(ProgramTitle) + "\n");
    Arguments help({"tolvar", "--help"});
    const auto usage = AnswerWithoutWindow(help.Count(), help.Values());
    ASSERT_TRUE(usage);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // first line of the usage and leaves the rest free to change.
    EXPECT_EQ(usage->rfind("Usage: tolvar [--classic-keys] [FILE.pgn]\n", 0), 0u);

    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"tolvar"},
                                               {"tolvar", "games.pgn"},
                                               {"tolvar", "--help", "x"},
                                               {"tolvar", "x", "--version"}}) {
        Arguments arguments(words);
        EXPECT_FALSE(AnswerWithoutWindow(arguments.Count(), arguments.Values())) << words.back();
    }
}

TEST(StartUpText, NamesTheProgramAndTheQuotationOfTheSecond) {
    const std::time_t t = 1700000000;
    EXPECT_EQ(szStartUpTextAt(t), std::string(ProgramTitle) + "\r\n\r\n" + fortuneAt(t));
    // 1700000000 mod 41 is 26, so 41 seconds later entry 26 comes round again and one second later
    // it is entry 27.
    EXPECT_STREQ(fortuneAt(t), fortuneAt(t + 41));
    EXPECT_STRNE(fortuneAt(t), fortuneAt(t + 1));
    // Entry t mod 41, counting from 0: time 41 k + i gives the entry of time i.
    EXPECT_STREQ(fortuneAt(41 * 1000 + 7), fortuneAt(7));
}

TEST(StartUpText, HasFortyOneQuotationsInLinesEndingCrLf) {
    std::set<std::string> seen;
    int withSource = 0;
    // The seconds 0 to 40 each pick a different entry, so the set reaches 41 only if no quotation
    // occurs twice.
    for (std::time_t t = 0; t < FortuneCount; ++t) {
        const std::string quotation = fortuneAt(t);
        seen.insert(quotation);
        EXPECT_EQ(quotation.front(), '\'') << quotation;
        for (size_t at = quotation.find('\n'); at != std::string::npos;
             at = quotation.find('\n', at + 1)) {
            EXPECT_EQ(quotation[at - 1], '\r') << quotation;
        }
        EXPECT_NE(quotation.back(), '\n') << quotation;
        if (quotation.find("\r\n--") != std::string::npos) ++withSource;
    }
    EXPECT_EQ(seen.size(), 41u);
    // 41 / 2 is 20 in integers, so at least 21 must have a source line.
    EXPECT_GT(withSource, 41 / 2) << "most name their source";
}

class StartUp : public ViewerTest {};

TEST_F(StartUp, TheWindowShowsTheStartUpTextAndNoFile) {
    const std::time_t before = std::time(nullptr);
    TKovWindow& window = Start();
    const std::time_t after = std::time(nullptr);
    bool matched = false;
    // The text depends on the second in which the window was made, which may fall anywhere between
    // the two clock readings, so a match with any second of that span will do.
    for (std::time_t t = before; t <= after; ++t) {
        matched = matched || window.GameText()->GetText() == szStartUpTextAt(t);
    }
    EXPECT_TRUE(matched) << window.GameText()->GetText();
    EXPECT_TRUE(window.GameText()->IsReadOnly());
    EXPECT_EQ(window.HeaderText()->GetText(), "No .pgn file selected.\nPlease select a game file.");
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1");
    EXPECT_EQ(window.ScoreLabel()->GetText(), "Game Score");
    EXPECT_EQ(window.ReverseButton()->GetText(), "Reverse");
    EXPECT_EQ(window.NextGameButton()->GetText(), "Next Game");
    // With no file read there is no half-move to keep, which the cursor reports as -1 rather than
    // 0, the start position.
    EXPECT_EQ(window.Cursor().KeptHalfMove(), -1);
    for (TScrollBar* bar : {window.MoveBar(), window.GameBar()}) {
        EXPECT_EQ(bar->GetRangeMin(), 0);
        EXPECT_EQ(bar->GetRangeMax(), 100);
        EXPECT_EQ(bar->GetPosition(), 0);
    }
}

TEST_F(StartUp, HelpMenuRunsTheAboutAndHelpDialogs) {
    TKovWindow& window = Start();
    // The answers are queued before the menu items run, since a dialog takes its answer the moment
    // it opens. One is queued for each dialog; TearDown reports any left over.
    modal.Push(TModalAnswer::CloseDialog(IdOk));
    modal.Push(TModalAnswer::CloseDialog(IdCancel));
    EXPECT_TRUE(window.ActivateMenuItem(103));
    EXPECT_TRUE(window.ActivateMenuItem(111));
    ASSERT_EQ(modal.Asked().size(), 2u);
    EXPECT_EQ(modal.Asked()[0].templateName, "AboutDialog");
    EXPECT_EQ(modal.Asked()[1].templateName, "HelpDialog");
}

TEST(Exit, EndsTheRunWithExitCodeZero) {
    TScriptedModalHost modal;
    TScopedModalHost scoped(modal);
    // This global keeps what an earlier test's Start put there; a path left in it would name a
    // file for this run.
    lpCommandLine.clear();
    TKovApp app(ApplicationName);
    // A timer of 0 ms fires only once the event loop is turning, so Exit is chosen from inside
    // Run() and not before it.
    QTimer::singleShot(0, [&app] { app.GetMainWindow()->ActivateMenuItem(101); });
    // Should Exit not end the loop, this ends it with another code rather than hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(modal.Asked().empty()) << "no confirmation";
}

} // namespace
