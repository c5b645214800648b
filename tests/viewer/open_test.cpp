// Opening files: from the command line at start-up, from the Open dialog, by dropping one onto
// the window; and what a failed open leaves.
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "command_ids.h"
#include "compress.h"
#include "fortune.h"
#include "pgn_look_files.h"
#include "pipe_wait.h"
#include "score_pane.h"
#include "score_view.h"
#include "viewer_fixture.h"
#include "tolvar_version.h"

namespace {

const std::string TwoGames = Game("First", "1. e4 e5 1-0") + Game("Second", "1. d4 d5 2. c4 1-0");
// Reads TwoGames while being initialised, so it has to stay below it: objects in one source file
// are initialised in the order of their definitions.
const std::string ThreeGames = TwoGames + Game("Third", "1. c4 1-0");

class Opening : public ViewerTest {
  protected:
    // Checks the look of the window first and then sends it commands, so a caller that looks at
    // modal.Asked() afterwards also learns whether those commands raised a dialog.
    void ExpectNoFileShown(TKovWindow& window) {
        // -1 stands for no game at all, while a game shown at its start gives 0.
        EXPECT_EQ(window.Cursor().KeptHalfMove(), -1);
        EXPECT_EQ(window.GetCaption(), ProgramTitle);
        EXPECT_EQ(window.HeaderText()->GetText(),
                  "No .pgn file selected.\nPlease select a game file.");
        // Only the start is compared, up to the opening quote; the text after it is left open.
        EXPECT_TRUE(StartsWith(window.GameText()->GetText(), std::string(ProgramTitle) + "\r\n\r\n'"));
        EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
        EXPECT_EQ(window.GameLabel()->GetText(), "Game 1");
        // An open file sets the game bar's maximum to its number of games, so 0 to 100 also shows
        // that a range left by an earlier file, such as 2, was put back.
        for (TScrollBar* bar : {window.MoveBar(), window.GameBar()}) {
            EXPECT_EQ(bar->GetRangeMin(), 0);
            EXPECT_EQ(bar->GetRangeMax(), 100);
            EXPECT_EQ(bar->GetPosition(), 0);
        }
        // Navigation and the commands on the file do nothing.
        window.DispatchCommand(105);
        window.DispatchCommand(ControlDownKeyCommand);
        window.DispatchControl(108);
        window.DispatchCommand(113);
        window.DispatchCommand(110);
        // The same label and the same -1 as before show that none of the five commands above moved
        // the cursor or brought up a game.
        EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
        EXPECT_EQ(window.Cursor().KeptHalfMove(), -1);
    }

    // Throws on an empty list, where back() would be undefined; GoogleTest reports the exception
    // as a failure of the running test.
    const TModalRecord& LastAsked() {
        if (modal.Asked().empty()) throw std::runtime_error("nothing was asked");
        return modal.Asked().back();
    }
};

TEST_F(Opening, TheCommandLineFileOpensRightAfterTheFirstPaintWithoutADialog) {
    const std::string path = folder.Write("two.pgn", TwoGames);
    // This window is looked at only for its first paint and its timer. The contents are checked on
    // the one that StartWith gives below.
    TKovWindow& shown = Start(TSize{1024, 768}, path);
    EXPECT_FALSE(shown.FirstPaintPending());
    // Passes for another period and for no timer at all; just the wait of 800 is ruled out.
    EXPECT_NE(shown.GetTimerPeriod(1), 800) << "the start-up text does not wait";
    TKovWindow& window = StartWith(path);
    EXPECT_TRUE(modal.Asked().empty());
    EXPECT_EQ(window.GetCaption(), "Tolvar  [" + path + "]");
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1 of 2");
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 2);
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 0);
    EXPECT_FALSE(window.GetTimerPeriod(1)) << "the timer is killed";
    // Called by hand, since the killed timer no longer brings a tick of its own.
    window.WMTimer();
    EXPECT_TRUE(modal.Asked().empty()) << "a later tick opens nothing";
}

TEST_F(Opening, WithoutACommandLineTheTickAsksForAFile) {
    TKovWindow& window = Start();
    const std::string path = folder.Write("two.pgn", TwoGames);
    // The answer has to be queued before the tick, because the dialog is raised and answered while
    // the tick is being handled.
    modal.Push(TModalAnswer::ChooseFile(path));
    ASSERT_TRUE(SimulateTimerTick(window, 1));
    EXPECT_EQ(LastAsked().kind, TModalKind::FileDialog);
    EXPECT_EQ(LastAsked().fileKind, TFileDialogKind::Open);
    // The start path is a pattern and names no file; the folder is recorded apart from it, in
    // startFolder.
    EXPECT_EQ(LastAsked().startPath, "*.pgn");
    EXPECT_EQ(window.FileName(), path);
    EXPECT_EQ(window.GetCaption(), "Tolvar  [" + path + "]");
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 2);
}

TEST_F(Opening, ACancelledDialogChangesNothing) {
    TKovWindow& window = Start();
    modal.Push(TModalAnswer::CancelFile());
    ASSERT_TRUE(SimulateTimerTick(window, 1));
    ExpectNoFileShown(window);
    // Counted after ExpectNoFileShown has sent 113 and 110, so the one question is the cancelled
    // dialog itself.
    EXPECT_EQ(modal.Asked().size(), 1u) << "Save As and Find Errors asked nothing";

    // With a file shown, a cancelled Open keeps it; Save As then does nothing.
    const std::string path = folder.Write("two.pgn", TwoGames);
    modal.Push(TModalAnswer::ChooseFile(path));
    ASSERT_TRUE(window.ActivateMenuItem(102));
    modal.Push(TModalAnswer::CancelFile());
    ASSERT_TRUE(window.ActivateMenuItem(102));
    EXPECT_EQ(window.GetCaption(), "Tolvar  [" + path + "]");
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 0);
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 2);
    // Taken just before the command. Save As does ask after a successful open, so an unchanged
    // count is what marks the state after a cancelled one.
    const size_t asked = modal.Asked().size();
    window.DispatchCommand(113);
    EXPECT_EQ(modal.Asked().size(), asked);
}

TEST_F(Opening, ASecondFileShowsItsFirstGameAtTheStart) {
    TKovWindow& window = StartWith(folder.Write("two.pgn", TwoGames));
    // Moves away from every starting value first: game 2, then two half-moves to 1...d5. A game
    // number or move carried over into the new file would then show.
    window.DispatchCommand(ControlDownKeyCommand);
    window.DispatchCommand(105);
    window.DispatchCommand(105);
    ASSERT_EQ(window.MoveLabel()->GetText(), "1...d5");
    modal.Push(TModalAnswer::ChooseFile(folder.Write("three.pgn", ThreeGames)));
    window.DispatchCommand(102);
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 1 of 3");
    EXPECT_EQ(window.MoveLabel()->GetText(), "   Start");
    // The game bar counts from 1, while the kept half-move below counts from 0.
    EXPECT_EQ(window.GameBar()->GetPosition(), 1);
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 3);
    EXPECT_EQ(window.Cursor().KeptHalfMove(), 0);
}

TEST_F(Opening, TheFileDialogsStartInTheFolderOfTheFileLastOpened) {
    const std::string first = folder.Write("games/first.pgn", TwoGames);
    TKovWindow& window = StartWith(first);
    const std::string games = (folder.Path() / "games").string();
    modal.Push(TModalAnswer::CancelFile());
    window.DispatchCommand(102);
    EXPECT_EQ(LastAsked().startPath, "*.pgn");
    EXPECT_EQ(LastAsked().startFolder, games);
    // Still there after the cancel, and for Save As once another file is open.
    const std::string second = folder.Write("more/second.pgn", ThreeGames);
    modal.Push(TModalAnswer::ChooseFile(second));
    window.DispatchCommand(102);
    // Still the old folder, because this dialog was raised while first.pgn was the last file
    // opened. Only its answer moves the folder on to "more", which Save As then shows.
    EXPECT_EQ(LastAsked().startFolder, games);
    modal.Push(TModalAnswer::CancelFile());
    window.DispatchCommand(113);
    EXPECT_EQ(LastAsked().fileKind, TFileDialogKind::SaveAs);
    EXPECT_EQ(LastAsked().startFolder, (folder.Path() / "more").string());
}

TEST_F(Opening, OpenFromTheMenuBeforeTheTickTakesTheCommandLine) {
    const std::string path = folder.Write("two.pgn", TwoGames);
    TKovWindow& window = Start({1024, 768}, path);
    // No answer is queued here: the command takes the path from the command line in place of
    // asking. The path is used up by this, so the tick below has to ask.
    window.DispatchCommand(102);
    EXPECT_EQ(window.GetCaption(), "Tolvar  [" + path + "]");
    modal.Push(TModalAnswer::CancelFile());
    ASSERT_TRUE(SimulateTimerTick(window, 1));
    EXPECT_EQ(LastAsked().kind, TModalKind::FileDialog)
        << "the tick asks, as the command line is used";
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 2) << "and cancelling keeps the file";
}

TEST_F(Opening, AFailedOpenIsReportedAndLeavesNoFileShown) {
    const std::string missing = (folder.Path() / "missing.pgn").string();
    // Each expected message has three lines: the fixed sentence, the path as given, and the
    // reason.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, "Unable to open the file\n" + missing + "\nNo such file or directory"},
        {folder.Path().string(),
         "Unable to open the file\n" + folder.Path().string() + "\nIs a directory"},
        {"/dev/null", "Unable to open the file\n/dev/null\nNot a regular file"},
    };
    // Both rounds go through all three paths. In the second a file is already shown, so the
    // failure must also clear its caption, labels and bar ranges.
    for (const bool fileShownBefore : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path + (fileShownBefore ? " after a file" : ""));
            if (fileShownBefore) {
                TKovWindow& window = StartWith(folder.Write("two.pgn", TwoGames));
                // Steps to 1. e4, so that a move label left behind would differ from "   Start".
                window.DispatchCommand(105);
                // Answers are taken in the order they are queued: the file dialog gets the path,
                // then the message box about the failure gets Ok.
                modal.Push(TModalAnswer::ChooseFile(c.path));
                modal.Push(TModalAnswer::Ok());
                window.DispatchCommand(102);
            } else {
                // The path comes from the command line, so there is no file dialog and the message
                // box is the only question.
                modal.Push(TModalAnswer::Ok());
                StartWith(c.path);
            }
            TKovWindow& window = Window();
            EXPECT_EQ(LastAsked().kind, TModalKind::MessageBox);
            EXPECT_EQ(LastAsked().text, c.message);
            EXPECT_EQ(LastAsked().caption, "Open File");
            ExpectNoFileShown(window);
        }
    }
}

TEST_F(Opening, AnEmptyOrBlankFileHasNoGamesToShow) {
    const std::string empty = folder.Write("empty.pgn", "");
    // Blanks, a tab and both kinds of line end, but nothing else: such a file has to be reported
    // just as one of no bytes.
    const std::string blank = folder.Write("blank.pgn", "\n  \r\n\t\n");
    for (const std::string& path : {empty, blank}) {
        SCOPED_TRACE(path);
        modal.Push(TModalAnswer::Ok());
        TKovWindow& window = StartWith(path);
        // Proves that the message box came up, and keeps a leftover Ok from answering a question
        // of the next path.
        ExpectAllAnswersUsed();
        EXPECT_EQ(LastAsked().text, "No games found in the file\n" + path);
        EXPECT_EQ(LastAsked().caption, "Open File");
        EXPECT_EQ(LastAsked().style, MbOk | MbIconExclamation);
        ExpectNoFileShown(window);
    }
}

TEST_F(Opening, AFileThatIsNoPgnIsRefusedAndOneWithAStrayNulIsRead) {
    for (const LookFile& look : FilesThatAreAndAreNotPgn()) {
        SCOPED_TRACE(look.name);
        const std::string path = folder.Write(look.name, look.bytes);
        // Only a refused file raises a box. An Ok queued for a readable one would stay unused and
        // fail the check below.
        if (look.games == 0) modal.Push(TModalAnswer::Ok());
        TKovWindow& window = StartWith(path);
        ExpectAllAnswersUsed();
        if (look.games > 0) {
            EXPECT_EQ(window.Store().GetGameCount(), look.games);
            EXPECT_EQ(window.Cursor().Game(), 1);
            continue;
        }
        EXPECT_EQ(LastAsked().text, path + " does not look like a PGN file");
        EXPECT_EQ(LastAsked().caption, "Open File");
        EXPECT_EQ(LastAsked().style, MbOk | MbIconExclamation);
        ExpectNoFileShown(window);
    }
}

TEST_F(Opening, AFileDroppedOntoTheWindowIsOpened) {
    TKovWindow& window = Start();
    const std::string path = folder.Write("dropped.pgn", TwoGames);
    // Sends the enter event and then the drop even if the enter was refused, so the check that
    // nothing was opened covers the drop handler too. The result tells only whether the enter was
    // accepted.
    auto drop = [&](QList<QUrl> urls) {
        // The events hold just a pointer to this object. It may live on the stack because
        // sendEvent returns after the event has been handled.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.GetFrameWidget(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.GetFrameWidget(), &dropped);
        return enter.isAccepted();
    };
    // Builds a file: URL; a bare path handed to QUrl would have no scheme and would not count as a
    // local file.
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    EXPECT_FALSE(drop({url, url})) << "two files at once";
    EXPECT_FALSE(drop({QUrl("https://example.org/games.pgn")}));
    // Checked before the good drop, as a file opened by one of the two refused drops would be
    // hidden by it.
    EXPECT_EQ(window.Cursor().KeptHalfMove(), -1);
    EXPECT_TRUE(drop({url}));
    EXPECT_EQ(window.GetCaption(), "Tolvar  [" + path + "]");
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 2);
}

// A pipe whose writer stays after a Ctrl-Z is read no further: the load ends there.
TEST_F(Opening, APipeEndsAtACtrlZThoughItsWriterStays) {
    const std::filesystem::path pipe = folder.Path() / "games.pgn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // Keeps the writer's end open until the load has returned. If it closed earlier, the reader
    // would meet the end of the pipe and the test would pass without the Ctrl-Z having any effect.
    std::promise<void> loaded;
    std::thread writer([&] {
        // Opening a pipe for writing blocks until a reader opens it, so this has to run beside the
        // load and not before it.
        std::ofstream out(pipe, std::ios::binary);
        // The flush is needed because the stream is not closed here: bytes left in its buffer
        // would never reach the waiting reader.
        out << TwoGames << '\x1a' << Game("After", "1. c4 1-0") << std::flush;
        loaded.get_future().wait();
    });
    TKovWindow& window = StartWith(pipe.string());
    // Must come before the join: the writer returns only once the promise is set, so the other
    // order would wait forever.
    loaded.set_value();
    writer.join();
    // Two games, so the third, written behind the Ctrl-Z, was not read.
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 2);
}

// The wait dialog as the user meets it: what it says once it shows, and a click on Cancel.
class WaitDialogWatch {
  public:
    // OpenFile does not return while the dialog is up, so the test cannot look at it directly. A
    // timer polls every 20 ms instead, run by the event loop that keeps the window alive during
    // the wait.
    explicit WaitDialogWatch(bool cancel) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, cancel] {
            // The test has no pointer to the dialog, so it is searched for by type among the
            // top-level widgets; hidden ones are passed over.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<PipeWaitDialog*>(widget);
                if (!dialog || !dialog->isVisible()) continue;
                shown = dialog->findChild<QLabel*>()->text().toStdString();
                if (!cancel) continue;
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                // Stops the polling after the click, so a dialog on its way out is not clicked
                // again.
                timer.stop();
            }
        });
        timer.start();
    }
    std::string shown; // the dialog's text, once it was seen

  private:
    // The connected lambda holds this; as the timer goes with the watch, the connection ends
    // before that pointer could dangle.
    QTimer timer;
};

// Opening a pipe that no program writes to waits with the window alive: after a moment a
// dialog says what it waits for; Cancel leaves no file open, and a writer that comes is read.
TEST_F(Opening, APipeWithoutAWriterWaitsWithCancel) {
    const std::filesystem::path pipe = folder.Path() / "pipe.pgn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    TKovWindow& window = StartWith(folder.Write("two.pgn", TwoGames));
    {
        // The inner block ends this watch before the second is made. Left alive without having
        // clicked, it could cancel the second wait as well.
        WaitDialogWatch watch(true);
        // Returns only after the wait has been cancelled, so the text the watch saw can be read on
        // the next line.
        window.OpenFile(pipe.string());
        EXPECT_EQ(watch.shown, "Waiting for data on " + pipe.string() + "\u2026");
    }
    EXPECT_TRUE(modal.Asked().empty()) << "a cancel is no failure to report";
    ExpectNoFileShown(window);

    WaitDialogWatch watch(false);
    std::thread writer([&] {
        // Four times the quiet time leaves room for the dialog to appear and for the watch to see
        // it before any data comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * PipeWaitDialog::QuietMilliseconds));
        // The temporary stream closes at the end of the statement, which gives the reader its end
        // of file; no Ctrl-Z is needed here.
        std::ofstream(pipe, std::ios::binary) << ThreeGames;
    });
    window.OpenFile(pipe.string());
    writer.join();
    EXPECT_FALSE(watch.shown.empty()) << "the dialog showed before the writer came";
    EXPECT_EQ(window.GameBar()->GetRangeMax(), 3);
    EXPECT_EQ(window.GetCaption(), "Tolvar  [" + pipe.string() + "]");
}

// A compressed file that unpacks to more than the viewer holds shows the games before its
// limit, and says so, instead of growing without end.
TEST_F(Opening, AFileThatUnpacksPastTheTextLimitShowsTheGamesBeforeIt) {
    std::string games;
    for (int i = 0; i < 3000; ++i) games += Game("W" + std::to_string(i), "1. e4 e5 1-0");
    const std::string path = folder.Write("bomb.pgn.zst", Packed(Packing::Zstd, games));
    TKovWindow& window = Start();
    // The limit has to be in place before the file is read, which is why the window starts without
    // a path and OpenFile is called afterwards.
    window.SetReadLimits(64 * 1024, DefaultLongestGame);
    modal.Push(TModalAnswer::Ok());
    window.OpenFile(path);
    ExpectAllAnswersUsed();
    const int shown = window.GameBar()->GetRangeMax();
    // 100 is also the bar's maximum with no file open, so a larger value shows that games were
    // really loaded.
    EXPECT_GT(shown, 100);
    // W0 has the shortest name, so its size times the count is the least that the shown games can
    // take up; even that must fit into 65536 bytes.
    EXPECT_LE(shown * Game("W0", "1. e4 e5 1-0").size(), 64u * 1024);
    EXPECT_EQ(LastAsked().text, "The file\n" + path +
                                    "\nunpacks to more than 64 KB, more than the viewer holds.\n"
                                    "The first " +
                                    std::to_string(shown) +
                                    " games are shown; tolvar-check reads the whole file.");
    // The last game shown is whole.
    window.GameBar()->SetPosition(shown);
    window.DispatchControl(GameBarId);
    // Names count from W0 and games from 1, so game 150 is W149. The closing quote keeps W14 from
    // matching W149.
    EXPECT_NE(window.HeaderText()->GetText().find("W" + std::to_string(shown - 1) + "\""),
              std::string::npos);
    // Goes to the end of the game: 1...e5 there shows that its moves, and not just its tags, came
    // through the cut.
    window.DispatchCommand(121);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1...e5");
}

// A game longer than the viewer holds of one game is shown as its tags, with a notice in
// place of its moves; Find Errors reports it as tolvar-check does.
TEST_F(Opening, AGameOverTheSizeLimitIsShownAsItsTags) {
    TKovWindow& window = Start();
    // Passes the present text limit back unchanged, so that only the limit for one game is
    // lowered.
    window.SetReadLimits(window.Store().GetTextLimit(), 10'000);
    // The long game, with a comment of 50,000 characters, stands between two short ones, so the
    // test also shows that reading finds its way to the game after it.
    const std::string games = Game("Short", "1. e4 e5 1-0") +
                              Game("Long", "1. e4 {" + std::string(50'000, 'x') + "} e5 1-0") +
                              Game("After", "1. d4 1-0");
    window.OpenFile(folder.Write("long.pgn", games));
    ASSERT_EQ(window.GameBar()->GetRangeMax(), 3);
    window.GameBar()->SetPosition(2);
    window.DispatchControl(GameBarId);
    EXPECT_NE(window.HeaderText()->GetText().find("White \"Long\""), std::string::npos);
    // The limit is given in KB with one decimal: 10,000 / 1024 = 9.77, shown as 9.8.
    EXPECT_EQ(window.GameText()->GetText(),
              "This game is longer than 9.8 KB, more than the viewer holds of one game: only its "
              "tags are shown.\r\ntolvar-check checks it with a larger --max-game-size.");
    window.GameBar()->SetPosition(3);
    window.DispatchControl(GameBarId);
    EXPECT_NE(window.HeaderText()->GetText().find("White \"After\""), std::string::npos);

    modal.Push(TModalAnswer::No());
    window.DispatchCommand(110);
    EXPECT_EQ(window.ErrorReport(), "Game 2 too long to check\r\n");
}

// Variations nested a hundred thousand deep step at once: what the pane shows of them is cut,
// and the main line goes on behind them.
TEST_F(Opening, DeeplyNestedVariationsAreShownCutAndStepped) {
    constexpr int Depth = 100'000;
    std::string nested;
    // Each round opens one more variation and closes none; the matching closing brackets are added
    // in one run below. A walk that called itself for each level would go a hundred thousand calls
    // deep.
    for (int i = 0; i < Depth; ++i) nested += "(1. d4 ";
    TKovWindow& window =
        StartWithGames(Game("Deep", "1. e4 " + nested + std::string(Depth, ')') + " e5 2. Nf3 *"));
    const std::string score = ScoreText(window);
    EXPECT_TRUE(StartsWith(score, "1. e4\n(1. d4 (1. d4 ")) << score.substr(0, 40);
    // The extra 100 characters leave room for text beyond the score itself, such as the notice
    // checked next, which is part of the same document.
    EXPECT_LE(window.Score().View().document()->characterCount(), LongestShownScore + 100);
    EXPECT_NE(score.find("more, not shown; Copy Game copies the game whole."), std::string::npos);
    window.DispatchCommand(105);
    EXPECT_EQ(window.MoveLabel()->GetText(), "1. e4");
    window.DispatchCommand(105);
    // Three steps in all, to 1. e4, 1... e5 and 2. Nf3: stepping on passes over the nested
    // variations and stays on the main line.
    window.DispatchCommand(105);
    EXPECT_EQ(window.MoveLabel()->GetText(), "2. Nf3");
}

} // namespace
