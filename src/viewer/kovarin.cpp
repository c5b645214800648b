#include "kovarin.h"

#include <memory>

#include "boarddraw.h"
#include "commandline.h"
#include "filedrop.h"
#include "fortune.h"
#include "layout.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/resources.h"
#include "platform/system.h"

std::string lpCommandLine;

namespace {

enum ControlId {
    MoveBarId = 100,
    MoveLabelId = 101,
    GameBarId = 102,
    GameLabelId = 103,
    GameTextId = 104,
    ScoreLabelId = 105,
    HeaderTextId = 106,
    ReverseButtonId = 107,
    NextGameButtonId = 108,
};

enum CommandId {
    ExitCommand = 101,
    OpenCommand = 102,
    AboutCommand = 103,
    UpKeyCommand = 104,
    DownKeyCommand = 105,
    LeftKeyCommand = 106,
    RightKeyCommand = 107,
    EnterKeyCommand = 108,
    ReverseKeyCommand = 109,
    ErrorsCommand = 110,
    HelpCommand = 111,
    TopKeyCommand = 112,
    SaveCommand = 113,
    GoToGameCommand = 115,
    CopyPositionCommand = 116,
    CopyGameCommand = 117,
    CopyKeyCommand = 118,
};

// Without a screen to measure, the window keeps its design size.
TSize MeasuredScreen() {
    const TSize size = GetScreenSize();
    if (size.cx > 0 && size.cy > 0) return size;
    return {1024, 768};
}

} // namespace

TKovWindow::TKovWindow(TWindow* parent, std::string_view title) : TWindow(parent, title) {
    AssignMenu("KovMenu");
    const TSize screen = MeasuredScreen();
    ScreenWidth = screen.cx;
    ScreenHeight = screen.cy;
    InitDimentions(ScreenWidth, ScreenHeight);
    CreateControls();
    GameText->SetReadOnly(true);
    Attr.X = 1;
    Attr.Y = 1;
    Attr.W = ScaleAcross(970, ScreenWidth);
    Attr.H = ScaleDown(760, ScreenHeight);
    InitialFocus = GetFocusChild();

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
    Responses.OnControl(GameBarId, this, &TKovWindow::HandleGameBarMsg);
    Responses.OnControl(ReverseButtonId, this, &TKovWindow::HandleReverseMsg);
    Responses.OnControl(NextGameButtonId, this, &TKovWindow::HandleNextGameMsg);
    Responses.OnTimer(this, &TKovWindow::WMTimer);
    Responses.OnCommand(GoToGameCommand, this, &TKovWindow::CMGoToGame);
    Responses.OnCommand(CopyPositionCommand, this, &TKovWindow::CMCopyPosition);
    Responses.OnCommand(CopyGameCommand, this, &TKovWindow::CMCopyGame);
    Responses.OnCommand(CopyKeyCommand, this, &TKovWindow::HandleCopyKeyMsg);
}

TKovWindow::~TKovWindow() {
    for (auto& piece : PieceBmpArray) {
        for (auto& image : piece) image.reset();
    }
}

void TKovWindow::InitDimentions(long width, long /*height*/) {
    ResetLayoutToDesign();
    SquareSide = int16_t(int32_t(48) * width / 1024);
    BoardSide = int16_t(8 * SquareSide);
    StretchedBitmapSide =
        int16_t(width >= 1024 ? int32_t(32) * width / 1024 : int32_t(32) * width / 768);
}

void TKovWindow::CreateControls() {
    // Design rectangles in 1024 x 768 units, scaled to the screen.
    auto x = [this](int32_t design) { return ScaleAcross(design, ScreenWidth); };
    auto y = [this](int32_t design) { return ScaleDown(design, ScreenHeight); };
    const int32_t movesX = FirstBar_x + BarWidth + BarGap;
    const int32_t buttonsX = FirstBar_x + 2 * (BarWidth + BarGap);
    const int32_t buttonWidth = BarWidth * 3 / 2;
    const int32_t halfBoard = BoardSide / 2;

    MoveBar = new TScrollBar(this, MoveBarId, x(movesX), y(FirstBar_y), x(BarWidth), y(halfBoard));
    MoveLabel = new TStatic(this, MoveLabelId, StartMoveLabel, x(movesX + 15), y(FirstBar_y - 26),
                            x(120), y(26));
    GameBar =
        new TScrollBar(this, GameBarId, x(FirstBar_x), y(FirstBar_y), x(BarWidth), y(halfBoard));
    GameLabel = new TStatic(this, GameLabelId, FirstGameLabel, x(FirstBar_x + 15),
                            y(FirstBar_y - 26), x(120), y(26));
    GameText = new TEdit(this, GameTextId, szStartUpText(), x(TextWindow_x), y(TextWindow_y),
                         x(925), y(200));
    ScoreLabel = new TStatic(this, ScoreLabelId, ScoreCaption, x(TextWindow_x),
                             y(TextWindow_y - 26), x(220), y(22));
    HeaderText = new TStatic(this, HeaderTextId, NoFileHeader, x(FirstBar_x),
                             y(halfBoard + FirstBar_y + 30), x(350), y(240));
    ReverseButton = new TButton(this, ReverseButtonId, "Reverse", x(buttonsX), y(FirstBar_y),
                                x(buttonWidth), y(24));
    Reversed = 0;
    NextGameButton = new TButton(this, NextGameButtonId, "Next Game", x(buttonsX),
                                 y(halfBoard + FirstBar_y - 24), x(buttonWidth), y(24));
}

void TKovWindow::GetWindowClass(TWindowClass& windowClass) {
    TWindow::GetWindowClass(windowClass);
    windowClass.Icon = LoadIcon("IDI_KovApp");
    if (!windowClass.Icon) MessageBox("Bad Icon Load", "icon", MbOk | MbIconStop);
}

void TKovWindow::SetupWindow() {
    TWindow::SetupWindow();
    const char* letters = "PNBRQK";
    for (int piece = 0; piece < 6; ++piece) {
        for (int variant = 0; variant < 3; ++variant) {
            const char name[] = {
                'B', 'I', 'T', 'M', 'A', 'P', '_', letters[piece], char('1' + variant), '\0'};
            PieceBmpArray[piece][variant] = LoadBitmap(name);
        }
    }
    AcceptFileDrops(*this, [this](const std::string& path) {
        if (!ScanRunning) OpenFile(path);
    });
}

void TKovWindow::Paint(TDC& dc, const TRect& /*invalidBounds*/) {
    DrawBoard(dc, Reversed, DarkSquareColour, LightSquareColour);
    DrawCoordinates(dc, Reversed);
    ReleaseControlFocus();
    if (FirstPaint == 1) {
        FirstPaint = 0;
        StartupTimer = uint16_t(SetTimer(1, 800));
    }
}

void TKovWindow::ReleaseControlFocus() {
    // A dialog or message box of the moment keeps its focus.
    const TControl* focused = GetFocus();
    if (focused && focused->GetParent() == this) SetFocus(InitialFocus);
}

int TKovWindow::ExecDialog(TDialog& dialog) {
    if (TApplication* app = GetApplication()) return app->ExecDialog(dialog);
    return dialog.RunThrough(GetModalHost());
}

void TKovWindow::CMQuit() {
    if (TApplication* app = GetApplication()) app->PostQuitMessage(0);
}

void TKovWindow::CMAbout() {
    TDialog dialog(this, "AboutDialog");
    ExecDialog(dialog);
}

void TKovWindow::CMHelp() {
    TDialog dialog(this, "HelpDialog");
    ExecDialog(dialog);
}

TKovApp::TKovApp(std::string_view name) : TApplication(name) {}

TKovApp::TKovApp(std::string_view name, int& argc, char** argv) : TApplication(name, argc, argv) {}

void TKovApp::InitMainWindow() {
    SetMainWindow(std::make_unique<TKovWindow>(nullptr, ProgramTitle));
}

void TKovApp::InitInstance() {
    TApplication::InitInstance();
    SetKeyTable(LoadKeyTable("ACCELTABLE"));
}

int WinMain(int& argc, char** argv) {
    TKovApp app("Kovarin Application", argc, argv);
    // What is left once Qt has taken its own options.
    lpCommandLine = JoinArguments(argc, argv);
    return app.Run();
}
