// What the viewer remembers between runs, and what the user sets: the text size, the way of
// keys, the window's size and place and the recent files, each in a configuration folder of
// the test's own.
#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>

#include <gtest/gtest.h>

#include "command_ids.h"
#include "temp_dir.h"
#include "viewer_fixture.h"
#include "viewer_settings.h"
#include "window_preferences.h"

namespace {

// The first object lives in a block of its own and is gone before the second opens the same path,
// so whatever the second reads back must have come through the file.
TEST(ViewerSettings, ReadsBackWhatAnotherObjectWrote) {
    TempDir folder;
    const QString file = QString::fromStdString((folder.Path() / "tolvar.conf").string());
    {
        ViewerSettings settings(file);
        // A file that does not exist yet gives the defaults: nothing for the window, the theme and
        // the list, 0 for the text size, and classic keys off.
        EXPECT_TRUE(settings.WindowGeometry().isEmpty());
        EXPECT_EQ(settings.ThemeName(), QString());
        EXPECT_EQ(settings.TextPoints(), 0) << "never chosen";
        EXPECT_FALSE(settings.ClassicKeys());
        EXPECT_TRUE(settings.RecentFiles().isEmpty());
        // The length is given because the bytes hold a NUL; without it the array would end after
        // \x01. A lone \xff is not valid UTF-8, so the value has to survive as bytes, not as text.
        settings.SetWindowGeometry(QByteArray("\x01\x00\xff", 3));
        settings.SetThemeName(QStringLiteral("Brown"));
        settings.SetTextPoints(13);
        settings.SetClassicKeys(true);
        settings.AddRecentFile(QStringLiteral("/games/a b.pgn"));
    }
    const ViewerSettings settings(file);
    EXPECT_EQ(settings.WindowGeometry(), QByteArray("\x01\x00\xff", 3));
    EXPECT_EQ(settings.ThemeName(), QStringLiteral("Brown"));
    EXPECT_EQ(settings.TextPoints(), 13);
    EXPECT_TRUE(settings.ClassicKeys());
    EXPECT_EQ(settings.RecentFiles(), QStringList{QStringLiteral("/games/a b.pgn")});
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "tolvar.conf"));
}

// Twelve files go into a list that holds ten, so 1 and 2 fall out and 12 down to 3 remain. Adding
// 5 again moves it to the front without a second entry, so the size stays 10; taking 12 off leaves
// 9, with no older file coming back.
TEST(ViewerSettings, KeepsTheLastTenFilesTheLatestFirstEachOnce) {
    TempDir folder;
    ViewerSettings settings(QString::fromStdString((folder.Path() / "tolvar.conf").string()));
    for (int i = 1; i <= 12; ++i) settings.AddRecentFile(QStringLiteral("/g/%1.pgn").arg(i));
    QStringList files = settings.RecentFiles();
    ASSERT_EQ(files.size(), 10);
    EXPECT_EQ(files.front(), "/g/12.pgn");
    EXPECT_EQ(files.back(), "/g/3.pgn");
    settings.AddRecentFile(QStringLiteral("/g/5.pgn"));
    files = settings.RecentFiles();
    EXPECT_EQ(files.size(), 10);
    EXPECT_EQ(files.front(), "/g/5.pgn");
    EXPECT_EQ(files.count(QStringLiteral("/g/5.pgn")), 1);
    settings.RemoveRecentFile(QStringLiteral("/g/12.pgn"));
    EXPECT_FALSE(settings.RecentFiles().contains(QStringLiteral("/g/12.pgn")));
    EXPECT_EQ(settings.RecentFiles().size(), 9);
}

TEST(ViewerSettings, LiveInTheDesktopsConfigurationFolder) {
    TempDir home;
    // Set before the settings object is made without a path, because that object works out its
    // file name from this folder.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.Path().string()));
    EXPECT_EQ(ViewerSettings().FileName().toStdString(),
              (home.Path() / "Tolvar" / "tolvar.conf").string());
}

TEST(TextSize, StartsAtTheDesktopsSizeUnlessTheScreenIsDenseAndNotScaled) {
    // On a dense screen with ratio 1 the size grows by dpi / 96: 9 * 144 / 96 = 13.5 gives 14, and
    // 10 * 163 / 96 is just under 17. At 120 dpi nothing changes yet, and a ratio of 1.5 or 2
    // leaves the size alone because the desktop scales already. At 400 dpi the sum would be 37.5,
    // but the start stays at 23.
    const struct {
        double desktop, ratio, dpi, start;
    } cases[] = {
        {9, 1, 96, 9},     {9, 1, 120, 9},  {9, 2, 192, 9}, {9, 1.5, 144, 9},
        {9, 1, 144, 14},   {9, 1, 192, 18}, {10, 1, 163, 17}, {9, 1, 400, 23},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartTextPoints(c.desktop, c.ratio, c.dpi), c.start)
            << c.desktop << " points, ratio " << c.ratio << ", " << c.dpi << " dpi";
}

// The steps widen with the size: one point at 9, two at 16. A size between two steps goes on to
// the next, 9.5 to 10, and the bounds 6 and 40 give back themselves.
TEST(TextSize, GrowsAndShrinksInStepsWithinBounds) {
    EXPECT_EQ(LargerTextPoints(9), 10);
    EXPECT_EQ(LargerTextPoints(9.5), 10);
    EXPECT_EQ(LargerTextPoints(16), 18);
    EXPECT_EQ(LargerTextPoints(40), 40);
    EXPECT_EQ(SmallerTextPoints(10), 9);
    EXPECT_EQ(SmallerTextPoints(18), 16);
    EXPECT_EQ(SmallerTextPoints(6), 6);
}

class Preferences : public ViewerTest {
  protected:
    // Asks for the current window each time, so after a restart it reads the new window's menu.
    // The texts come as Qt holds them, mnemonic marks included.
    QStringList RecentMenuTexts() {
        QStringList texts;
        for (const QAction* item : Window().Preferences().RecentFilesMenu()->actions())
            texts << item->text();
        return texts;
    }
    double ScorePoints() { return Window().GameText()->GetWidget()->font().pointSizeF(); }
};

TEST_F(Preferences, TextSizeRecentFilesAndTheWindowStayForTheNextRun) {
    const std::string first = folder.Write("first.pgn", Game("A", "1. e4 1-0"));
    const std::string second = folder.Write("second & more.pgn", Game("B", "1. d4 1-0"));
    TKovWindow& window = StartWith(first);
    window.OpenFile(second);
    const double start = ScorePoints();
    // Each press is one step up. start + 2 relies on a start size where a step is one point; from
    // 16 a single step would already add two.
    SimulateKeyPress(window, {TVirtualKey::None, '+', false, true, false});
    SimulateKeyPress(window, {TVirtualKey::None, '+', true, true, false});
    EXPECT_EQ(ScorePoints(), start + 2);
    EXPECT_EQ(window.HeaderText()->GetWidget()->font().pointSizeF(), start + 2) << "the tags";
    EXPECT_EQ(window.MoveLabel()->GetWidget()->font().pointSizeF(), start + 2) << "the labels";
    // One step back ends at start + 1, not at the size the first run began with, so the check
    // after the restart cannot pass on the default.
    ASSERT_TRUE(window.ActivateMenuItem(SmallerTextCommand));
    EXPECT_EQ(ScorePoints(), start + 1);
    window.GetFrameWidget()->resize(900, 650);
    QApplication::processEvents();

    // Quit and start again.
    restoreWindow = true;
    TKovWindow& again = Start();
    EXPECT_EQ(again.GetFrameWidget()->size(), QSize(900, 650));
    EXPECT_EQ(ScorePoints(), start + 1);
    // The menu shows canonical paths, and the temporary folder may itself be reached through a
    // link, so the expected texts are built from the resolved folder.
    const std::filesystem::path folderPath = std::filesystem::canonical(folder.Path());
    // The file opened last stands first. In Qt menu texts a single & marks the mnemonic, here the
    // number, so the one in the file name must be doubled to show.
    EXPECT_EQ(RecentMenuTexts(),
              (QStringList{QString::fromStdString("&1  " + (folderPath / "second && more.pgn").string()),
                           QString::fromStdString("&2  " + (folderPath / "first.pgn").string())}));

    // A file chosen there opens at its start.
    modal.Push(TModalAnswer::CancelFile());
    SimulateTimerTick(again, 1);
    // Entry 1 is first.pgn, the older of the two; opening it moves it to the front.
    Window().Preferences().RecentFilesMenu()->actions()[1]->trigger();
    EXPECT_EQ(again.FileName(), (folderPath / "first.pgn").string());
    EXPECT_EQ(again.Cursor().Game(), 1);
    EXPECT_EQ(again.Cursor().HalfMove(), 0);
    EXPECT_EQ(RecentMenuTexts().front().toStdString(), "&1  " + (folderPath / "first.pgn").string());
}

TEST_F(Preferences, TheWideWindowsLabelsHoldTheirTextAtAnyTextSize) {
    std::string games;
    // Thousands of games make the game label long, with a separator in the number, so that a label
    // too narrow for its text is noticed.
    for (int i = 0; i < 3819; ++i) games += Game("P", "1. e4 1-0");
    TKovWindow& window = StartWithGames(games);
    window.GetFrameWidget()->resize(1366, 700);
    QApplication::processEvents();
    ASSERT_TRUE(window.Layout().wide);
    window.ShowGame(3);
    for (const double points : {13.0, 20.0}) {
        SCOPED_TRACE(points);
        window.Preferences().SetTextPoints(points);
        // The new size must have gone through the layout before anything is measured.
        QApplication::processEvents();
        for (const TStatic* label : {window.GameLabel(), window.MoveLabel(), window.ScoreLabel()}) {
            const QWidget* widget = label->GetWidget();
            const QFontMetrics metrics(widget->font());
            const QString text = QString::fromStdString(label->GetText());
            SCOPED_TRACE(text.toStdString());
            EXPECT_GE(widget->contentsRect().width(), metrics.horizontalAdvance(text));
            EXPECT_GE(widget->contentsRect().height(), metrics.height());
        }
        for (const TButton* button : {window.ReverseButton(), window.NextGameButton()}) {
            const QWidget* widget = button->GetWidget();
            EXPECT_EQ(widget->font().pointSizeF(), points);
            // Four pixels above the font's height leave room for the button's frame.
            EXPECT_GE(widget->height(), QFontMetrics(widget->font()).height() + 4);
        }
        const TRect board = window.Layout().Board();
        // Larger text makes the label taller: it may neither reach down into the bar below it nor
        // be pushed out over the window's upper edge.
        EXPECT_LE(window.Layout().controls.gameLabel.bottom, window.Layout().controls.gameBar.top);
        EXPECT_GE(window.Layout().controls.gameLabel.top, 0);
        EXPECT_EQ(board.top, window.Layout().controls.gameBar.top) << "the bars level with the board";
    }
    EXPECT_EQ(window.GameLabel()->GetText(), "Game 3 of 3,819");
}

TEST_F(Preferences, AMissingRecentFileIsSaidSoAndTakenOff) {
    const std::string gone = folder.Write("gone.pgn", Game("A", "1. e4 1-0"));
    const std::string kept = folder.Write("kept.pgn", Game("B", "1. d4 1-0"));
    TKovWindow& window = StartWith(kept);
    window.OpenFile(gone);
    std::filesystem::remove(gone);
    modal.Push(TModalAnswer::Ok());
    // The file was opened last, so it is entry 0. The answer is queued beforehand because choosing
    // it brings up a message box.
    Window().Preferences().RecentFilesMenu()->actions()[0]->trigger();
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_NE(modal.Asked()[0].text.find("gone.pgn\nis no longer there"), std::string::npos)
        << modal.Asked()[0].text;
    EXPECT_EQ(RecentMenuTexts().size(), 1);
    EXPECT_TRUE(RecentMenuTexts().front().endsWith("kept.pgn"));
    EXPECT_EQ(window.FileName(), gone) << "the file shown stays";
}

TEST_F(Preferences, ClassicKeysAreChosenInTheViewMenuAndStay) {
    const std::string games = Game("A", "1. e4 e5 1-0") + Game("B", "1. d4 d5 1-0");
    TKovWindow& window = StartWithGames(games);
    // This action belongs to the first window and is used only while that window runs; after the
    // restart the test asks the new window for its own.
    QAction* classic = window.MenuAction(ClassicKeysCommand);
    ASSERT_TRUE(classic);
    EXPECT_TRUE(classic->isCheckable());
    EXPECT_FALSE(classic->isChecked());
    SimulateKeyPress(window, {TVirtualKey::Right, 0, false, false, false});
    EXPECT_EQ(window.Cursor().HalfMove(), 1) << "today's keys: Right steps";
    ASSERT_TRUE(window.ActivateMenuItem(ClassicKeysCommand));
    EXPECT_TRUE(classic->isChecked());
    SimulateKeyPress(window, {TVirtualKey::Right, 0, false, false, false});
    EXPECT_EQ(window.Cursor().Game(), 2) << "the classic keys: Right changes the game";

    // The second start sets nothing about keys, so both the mode and the check mark must come from
    // what the first run stored.
    TKovWindow& again = StartWithGames(games);
    EXPECT_EQ(again.Preferences().Keys(), KeyMode::Classic);
    EXPECT_TRUE(again.MenuAction(ClassicKeysCommand)->isChecked());
}

} // namespace
