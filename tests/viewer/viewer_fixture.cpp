/*
 * Runs the real application inside a test and gives the tests ways to feed, read and click it.
 * Start replaces any earlier application, makes the window and waits until it is on screen;
 * StartWith also waits for the file on the command line to be opened, and StartWithGames first
 * writes that file. The free functions build PGN text, work out where squares lie and reach into
 * the score view. A window reference is good only until the next Start or TearDown, which destroy
 * the application behind it.
 */
#include "viewer_fixture.h"

#include <stdexcept>

#include <QFile>
#include <QTest>
#include <QTextCursor>

#include "game_list_model.h"
#include "score_pane.h"
#include "score_view.h"

#include "viewer_settings.h"

namespace {

// The application, with its main window made for a screen of the given size, its board in
// the theme given.
class ScreenApp : public TKovApp {
  public:
    ScreenApp(TSize screen, const BoardTheme& theme)
        : TKovApp(ApplicationName), screen_(screen), theme_(theme) {}
    void InitMainWindow() override {
        auto window = std::make_unique<TKovWindow>(nullptr, ProgramTitle, screen_);
        window->SetBoardTheme(theme_);
        SetMainWindow(std::move(window));
    }

  private:
    TSize screen_;
    // Only a reference is kept, so the theme must still exist when InitMainWindow uses it.
    const BoardTheme& theme_;
};

} // namespace

// The empty line after the movetext lets several games be joined by plain string addition.
std::string Game(const std::string& white, const std::string& movetext) {
    return "[Event \"Test\"]\n[Site \"Here\"]\n[Date \"2024.01.01\"]\n[Round \"1\"]\n[White \"" +
           white + "\"]\n[Black \"Black\"]\n[Result \"*\"]\n\n" + movetext + "\n\n";
}

// The knights are home again after every four half-moves, so the game can be of any length and
// stay legal. Five half-moves give "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 ", with a blank at the end.
std::string KnightShuffle(int halfMoves, bool withResult) {
    static const char* const cycle[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    std::string text;
    for (int k = 1; k <= halfMoves; ++k) {
        if (k % 2 == 1) text += std::to_string((k + 1) / 2) + ". ";
        text += cycle[(k - 1) % 4];
        text += ' ';
    }
    return withResult ? text + "1/2-1/2" : text;
}

ViewerTest::ViewerTest() {
    // Set before any test body runs, so that settings are looked up in the fixture's own folder
    // and not the user's.
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(QString::fromStdString(configuration_.Path().string())));
}

void ViewerTest::UseClassicKeys() {
    ViewerSettings().SetClassicKeys(true);
}

void ViewerTest::TearDown() {
    ExpectAllAnswersUsed();
    app_.reset();
}

void ViewerTest::ExpectAllAnswersUsed() {
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(modal.Problems().empty()) << modal.Problems().front();
    EXPECT_EQ(modal.Remaining(), 0u) << "answers left unused";
}

TKovWindow& ViewerTest::Start(TSize screen, const std::string& commandLine) {
    lpCommandLine = commandLine;
    // One application at a time: the old one goes before the new one is made.
    app_.reset();
    if (!restoreWindow) ViewerSettings().SetWindowGeometry({});
    app_ = std::make_unique<ScreenApp>(screen, boardTheme ? *boardTheme : DefaultBoardTheme());
    app_->InitInstance();
    window_ = static_cast<TKovWindow*>(app_->GetMainWindow());
    if (!QTest::qWaitForWindowExposed(window_->GetFrameWidget())) {
        // An exception, because the fatal assertions of GoogleTest can't be used in a function
        // that returns a value.
        throw std::runtime_error("the main window was not shown");
    }
    window_->UpdateWindow();
    return *window_;
}

TKovWindow& ViewerTest::StartWith(const std::string& path, TSize screen) {
    TKovWindow& window = Start(screen, path);
    // The file opens right after the first paint, at the start-up timer's first tick.
    if (!QTest::qWaitFor([&] { return !window.GetTimerPeriod(1); }))
        throw std::runtime_error("the file named on the command line was not opened");
    window.UpdateWindow();
    return window;
}

TKovWindow& ViewerTest::StartWithGames(const std::string& games) {
    return StartWith(folder.Write("games.pgn", games));
}

// Squares are 48 pixels wide and the board's corner is at (20, 40). Square 43, d6, is column 3,
// row 2: {164, 136, 212, 184}. Reversed, it is column 4, row 5.
TRect SquareRect(int square, bool reversed) {
    const int file = square % 8;
    const int rank = square / 8;
    const int column = reversed ? 7 - file : file;
    const int row = reversed ? rank : 7 - rank;
    return {20 + 48 * column, 40 + 48 * row, 68 + 48 * column, 88 + 48 * row};
}

std::string ScoreText(TKovWindow& window) {
    return window.Score().View().toPlainText().toStdString();
}

std::string MarkedMove(TKovWindow& window) {
    const auto marks = window.Score().View().extraSelections();
    if (marks.empty()) return "";
    EXPECT_EQ(marks.size(), 1);
    return marks.front().cursor.selectedText().toStdString();
}

// nth counts from 0. A word not found ends only this function; the calling test goes on.
void ClickScore(TKovWindow& window, const std::string& text, int nth) {
    ScoreView& view = window.Score().View();
    const QString shown = view.toPlainText();
    const QString wanted = QString::fromStdString(text);
    qsizetype at = -1;
    for (int seen = 0; seen <= nth; ++seen) {
        at = shown.indexOf(wanted, at + 1);
        ASSERT_GE(at, 0) << text;
    }
    QTextCursor place(view.document());
    place.setPosition(static_cast<int>(at + wanted.size() - 1));
    view.setTextCursor(place);
    // Scrolls before measuring, since cursor rectangles are relative to the visible part.
    view.ensureCursorVisible();
    const QRect before = view.cursorRect(place);
    place.setPosition(static_cast<int>(at + wanted.size()));
    const QRect after = view.cursorRect(place);
    // Between the two edges of the character, on its line.
    const int x = after.top() == before.top() ? (before.left() + after.left()) / 2 : before.left() + 2;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(x, before.center().y()));
}

std::vector<std::string> ColumnTexts(const GameListModel& model, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(
            model.data(model.index(row, column), Qt::DisplayRole).toString().toStdString());
    return texts;
}
