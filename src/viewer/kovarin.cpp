/*
 * Puts the main window together and starts the program. WinMain reads the theme option, creates
 * the application and leaves the remaining arguments in lpCommandLine, which the window's first
 * Paint looks at. The window's constructor works out a layout, makes the controls and binds
 * commands to methods; SetupWindow adds the rest. All placing goes through layout_: WMSize
 * replaces it and LayOutControls moves the controls to it. Some helpers are made later than
 * others, so code that can run early tests their pointers.
 */
#include "kovarin.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QWidget>

#include "command_ids.h"
#include "commandline.h"
#include "error_results_pane.h"
#include "filedrop.h"
#include "fortune.h"
#include "game_list_window.h"
#include "help_dialog.h"
#include "read_limits.h"
#include "variation_chooser.h"
#include "window_analysis.h"
#include "window_moves.h"
#include "window_preferences.h"
#include "window_tree.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/resources.h"
#include "platform/system.h"

// Written by WinMain before Run; the first Paint tests whether it is empty to choose the startup
// delay.
std::string lpCommandLine;

namespace {

// Without a screen to measure, the window takes its design size.
TSize MeasuredScreen() {
    const TSize size = GetScreenSize();
    if (size.cx > 0 && size.cy > 0) return size;
    return {1024, 768};
}

} // namespace

// The order of the steps counts: InitDimentions fills layout_ before CreateControls places
// anything by it, and moves_, tree_ and the preferences must exist before SetupWindow, which uses
// them without a test.
TKovWindow::TKovWindow(TWindow* parent, std::string_view title, TSize screen)
    : TWindow(parent, title), startScreen_(screen) {
    AssignMenu("KovMenu");
    store_.SetTextLimit(ViewerTextLimit());
    screen_ = screen;
    InitDimentions(screen_.cx, screen_.cy);
    CreateControls();
    PreviewBarsWhileDragged();
    gameText_->SetReadOnly(true);
    Attr.X = 1;
    Attr.Y = 1;
    // This size is kept in Attr, where WMSize compares later sizes with it to recognise the
    // original window.
    const TSize window = LayOutControls();
    Attr.W = window.cx;
    Attr.H = window.cy;
    // Every control stays usable: no smaller than the window of a 640 x 480 screen.
    const TSize least = LeastScreen();
    SetMinimumSize(WindowSizeFor(LayoutWidth(least.cx, least.cy), least.cy));
    // ReleaseControlFocus hands the focus back to whatever is remembered here.
    initialFocus_ = GetFocusChild();
    cursor_.AddObserver(*this);
    moves_ = std::make_unique<WindowMoves>(*this);
    MakeKeysAndPreferences();

    // From here on, ids are bound to methods of this window. The ids given to OnControl must be
    // those that CreateControls gives the controls, or a bar or button would do nothing.
    Responses.OnCommand(ExitCommand, this, &TKovWindow::CMQuit);
    Responses.OnCommand(OpenCommand, this, &TKovWindow::CMOpen);
    Responses.OnCommand(SaveCommand, this, &TKovWindow::CMSave);
    Responses.OnCommand(HelpCommand, this, &TKovWindow::CMHelp);
    Responses.OnCommand(AboutCommand, this, &TKovWindow::CMAbout);
    Responses.OnCommand(ErrorsCommand, this, &TKovWindow::CMErrors);
    Responses.OnControl(MoveBarId, this, &TKovWindow::HandleMoveBarMsg);
    Responses.OnCommand(UpKeyCommand, this, &TKovWindow::HandleUpKeyMsg);
    Responses.OnCommand(DownKeyCommand, this, &TKovWindow::HandleDownKeyMsg);
    Responses.OnCommand(LeftKeyCommand, this, &TKovWindow::HandleLeftKeyMsg);
    Responses.OnCommand(RightKeyCommand, this, &TKovWindow::HandleRightKeyMsg);
    Responses.OnCommand(EnterKeyCommand, this, &TKovWindow::HandleEnterKeyMsg);
    Responses.OnCommand(ReverseKeyCommand, this, &TKovWindow::HandleReverseKeyMsg);
    Responses.OnCommand(TopKeyCommand, this, &TKovWindow::HandleTopKeyMsg);
    Responses.OnCommand(HomeKeyCommand, this, &TKovWindow::HandleHomeKeyMsg);
    Responses.OnCommand(EndKeyCommand, this, &TKovWindow::HandleEndKeyMsg);
    Responses.OnCommand(PageUpKeyCommand, this, &TKovWindow::HandlePageUpKeyMsg);
    Responses.OnCommand(PageDownKeyCommand, this, &TKovWindow::HandlePageDownKeyMsg);
    Responses.OnCommand(EscapeKeyCommand, this, &TKovWindow::HandleEscapeKeyMsg);
    Responses.OnControl(GameBarId, this, &TKovWindow::HandleGameBarMsg);
    Responses.OnControl(ReverseButtonId, this, &TKovWindow::HandleReverseMsg);
    Responses.OnControl(NextGameButtonId, this, &TKovWindow::HandleNextGameMsg);
    Responses.OnTimer(this, &TKovWindow::WMTimer);
    Responses.OnCommand(GameListCommand, this, &TKovWindow::CMGameList);
    Responses.OnCommand(GoToGameCommand, this, &TKovWindow::CMGoToGame);
    Responses.OnCommand(CopyPositionCommand, this, &TKovWindow::CMCopyPosition);
    Responses.OnCommand(CopyGameCommand, this, &TKovWindow::CMCopyGame);
    Responses.OnCommand(CopyKeyCommand, this, &TKovWindow::HandleCopyKeyMsg);
    Responses.OnCommand(CopyBoardImageCommand, this, &TKovWindow::CMCopyBoardImage);
    Responses.OnCommand(SaveBoardImageCommand, this, &TKovWindow::CMSaveBoardImage);
    tree_ = std::make_unique<WindowTree>(*this, cursor_);
}

TKovWindow::~TKovWindow() {
    StopScorePane();
    // The list's search asks the opening tree's index, which goes first otherwise.
    gameList_.reset();
}

// Only works out the places; the controls move when LayOutControls runs.
void TKovWindow::InitDimentions(long width, long height) {
    layout_ = LayoutFor({int(width), int(height)});
}

void TKovWindow::CreateControls() {
    // Made where they are, then placed all together, as after a change of size.
    moveBar_ = new TScrollBar(this, MoveBarId, 0, 0, 0, 0);
    moveLabel_ = new TStatic(this, MoveLabelId, StartMoveLabel, 0, 0, 0, 0);
    gameBar_ = new TScrollBar(this, GameBarId, 0, 0, 0, 0);
    gameLabel_ = new TStatic(this, GameLabelId, FirstGameLabel, 0, 0, 0, 0);
    gameText_ = new TEdit(this, GameTextId, szStartUpText(), 0, 0, 0, 0);
    scorePane_ = MakeScorePane();
    scoreLabel_ = new TStatic(this, ScoreLabelId, ScoreCaption, 0, 0, 0, 0);
    clockLabel_ = new TStatic(this, ClockLabelId, "", 0, 0, 0, 0);
    headerText_ = new TScrollingStatic(this, HeaderTextId, NoFileHeader, 0, 0, 0, 0);
    reverseButton_ = new TButton(this, ReverseButtonId, "Reverse", 0, 0, 0, 0);
    nextGameButton_ = new TButton(this, NextGameButtonId, "Next Game", 0, 0, 0, 0);
    // What another window may cover, beside the board.
    gameText_->GetWidget()->setObjectName(QStringLiteral("tolvar-score"));
    scoreLabel_->GetWidget()->setObjectName(QStringLiteral("tolvar-score-caption"));
    clockLabel_->GetWidget()->setObjectName(QStringLiteral("tolvar-score-clocks"));
    LayOutControls();
}

TSize TKovWindow::LayOutControls() {
    const ControlPlaces& places = layout_.controls;
    moveBar_->MoveWindow(places.moveBar);
    moveLabel_->MoveWindow(places.moveLabel);
    gameBar_->MoveWindow(places.gameBar);
    gameLabel_->MoveWindow(places.gameLabel);
    gameText_->MoveWindow(places.gameText);
    // The score pane gets the same rectangle as gameText_, so the two lie over one another and
    // have to be moved together.
    scorePane_->MoveWindow(places.gameText);
    scoreLabel_->MoveWindow(places.scoreLabel);
    clockLabel_->MoveWindow(places.clockLabel);
    headerText_->MoveWindow(places.headerText);
    reverseButton_->MoveWindow(places.reverseButton);
    nextGameButton_->MoveWindow(places.nextGameButton);
    // The constructor lays out the controls before SetupWindow makes analysis_, so it may still be
    // null here.
    if (analysis_) analysis_->LayOut(layout_);
    return places.window;
}

TSize TKovWindow::LeastScreen() const {
    // A start screen of 1024 by 768 gives 640 by 480, while one of 600 by 400 gives 600 by 400:
    // the least is never larger than the screen the window was made for.
    return {std::min(startScreen_.cx, 640), std::min(startScreen_.cy, 480)};
}

// Turns the window's new size back into the screen size that would lead to it, so that one
// calculation serves both the start and a resize. The controls are moved and the board repainted
// only when the layout really differs.
void TKovWindow::WMSize() {
    // The client area with the menu bar above it: docks beside or below the client area take
    // their room from it.
    const TSize client = GetClientSize();
    const TSize window{client.cx, client.cy + GetClientWidget()->y()};
    // Back at the size it was made with, the window is laid out for its own screen again.
    TSize screen = window == TSize{Attr.W, Attr.H} ? startScreen_ : ScreenGivingWindow(window);
    // Without a window manager to hold the minimum size, a smaller window shows a part of the
    // smallest layout rather than controls laid over one another.
    const TSize least = LeastScreen();
    const bool tooSmall = screen.cx < least.cx || screen.cy < least.cy;
    screen = {std::max(screen.cx, least.cx), std::max(screen.cy, least.cy)};
    // A window below the least size keeps to the ordinary layout, whatever its proportions.
    const bool wide = IsWideWindow(window) && !tooSmall;
    // An equal screen settles the matter only between two ordinary layouts. A wide one also
    // depends on the client area and the room for labels, and leaving a wide one needs a new
    // layout even for the same screen.
    if (!wide && !layout_.wide && screen == screen_) return;
    screen_ = screen;
    const BoardLayout layout =
        wide ? WideLayoutFor(client, preferences_ ? preferences_->TextLabelRoom() : LabelRoom{})
             : LayoutFor(screen_);
    if (layout == layout_) return;
    layout_ = layout;
    LayOutControls();
    Invalidate();
}

void TKovWindow::GetWindowClass(TWindowClass& windowClass) {
    // The base class fills in the description first, then the icon is set over it. A missing icon
    // is reported, but does not keep the window from opening.
    TWindow::GetWindowClass(windowClass);
    windowClass.Icon = LoadIcon("IDI_KovApp");
    if (!windowClass.Icon) MessageBox("Bad Icon Load", "icon", MbOk | MbIconStop);
}

void TKovWindow::SetupWindow() {
    TWindow::SetupWindow();
    preferences_->Restore();
    board_.LoadImages();
    moves_->WatchBoard();
    tree_->MenuMade();
    MakeBoardLooks();
    // Until this line a layout passes the analysis by; from here on LayOutControls includes it.
    analysis_ = std::make_unique<WindowAnalysis>(*this, cursor_);
    AcceptFileDrops(*this, [this](const std::string& path) {
        // A file dropped while a scan is running is ignored rather than opened in the middle of
        // it.
        if (!scanRunning_) OpenFile(path);
    });
}

void TKovWindow::Paint(TDC& dc, const TRect& invalidBounds) {
    PaintBoard(dc, invalidBounds);
    ReleaseControlFocus();
    if (firstPaintPending_) {
        // Cleared before the timer is set, so that later paints do not start it again.
        firstPaintPending_ = false;
        // A file named on the command line opens as soon as the window is on screen; else
        // the start-up text stays a while before the dialog asks for one.
        const bool fileNamed = commandLinePending_ && !lpCommandLine.empty();
        startupTimer_ = uint16_t(SetTimer(1, fileNamed ? 0 : 800));
    }
}

void TKovWindow::ReleaseControlFocus() {
    // A dialog or message box of the moment keeps its focus.
    const TControl* focused = GetFocus();
    // Only a control directly in this window loses the focus; with no control focused nothing
    // changes.
    if (focused && focused->GetParent() == this) SetFocus(initialFocus_);
}

// With an application the dialog runs through it; a window without one falls back on its own modal
// host.
int TKovWindow::ExecDialog(TDialog& dialog) {
    if (TApplication* app = GetApplication()) return app->ExecDialog(dialog);
    return dialog.RunThrough(GetModalHost());
}

// Closing the window and the Exit command ask moves_ the same question, and a no from it keeps the
// program open.
bool TKovWindow::CanClose() {
    return moves_->MayLeave();
}

void TKovWindow::CMQuit() {
    if (!moves_->MayLeave()) return;
    if (TApplication* app = GetApplication()) app->PostQuitMessage(0);
}

void TKovWindow::CMAbout() {
    TDialog dialog(this, "AboutDialog");
    ExecDialog(dialog);
}

void TKovWindow::CMHelp() {
    HelpDialog dialog(this);
    ExecDialog(dialog);
}

TKovApp::TKovApp(std::string_view name) : TApplication(name) {}

TKovApp::TKovApp(std::string_view name, int& argc, char** argv) : TApplication(name, argc, argv) {}

void TKovApp::InitMainWindow() {
    auto window = std::make_unique<TKovWindow>(nullptr, ProgramTitle, MeasuredScreen());
    // The theme has to be set before the window is handed over, as window is null after the move.
    // Without a start theme the window keeps what it has.
    if (startTheme_) window->SetBoardTheme(*startTheme_);
    SetMainWindow(std::move(window));
}

void TKovApp::InitInstance() {
    TApplication::InitInstance();
    SetKeyTable(LoadKeyTable("ACCELTABLE"));
}

int WinMain(int& argc, char** argv) {
    // Read before the application exists, so a bad theme ends the program with a message on stderr
    // and exit code 2, and no window appears.
    const ThemeOption theme = TakeThemeOption(argc, argv);
    if (!theme.error.empty()) {
        std::fputs(theme.error.c_str(), stderr);
        return 2;
    }
    TKovApp app(ApplicationName, argc, argv);
    // Must precede Run, since InitMainWindow passes this theme to the window it makes.
    app.SetStartTheme(theme.theme);
    // What is left once Qt has taken its own options.
    lpCommandLine = JoinArguments(argc, argv);
    return app.Run();
}
