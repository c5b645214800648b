// The application and its one main window: the board, two bars with their labels, the tag
// pairs, the text pane and two buttons, with the game store and the replay engine behind them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board_layout.h"
#include "board_view.h"
#include "dataman.h"
#include "game_cursor.h"
#include "move_clocks.h"
#include "navigation_keys.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "tolvar_version.h"

// The labels and the tag pane while no file is open.
inline constexpr const char* StartMoveLabel = "   Start";
inline constexpr const char* FirstGameLabel = "Game 1";
inline constexpr const char* NoFileHeader = "No .pgn file selected.\nPlease select a game file.";
inline constexpr const char* ScoreCaption = "Game Score";
// The move label of a game that is not replayed.
inline constexpr const char* VariantNotShownLabel = "Variant not shown";
inline constexpr const char* BadSetUpLabel = "Set-up position cannot be read";

// The name the desktop shows for the program's windows.
inline constexpr const char* ApplicationName = "Tolvar";

// How fast Find Errors checks a file of real games, with the window's own work: 123 to 147 MB
// a second over the 55 MB of the corpus, taken lower for a slower machine and a display.
inline constexpr double FindErrorsBytesPerSecond = 100e6;

class BoardLooks;
class ErrorResultsPane;
class GameListWindow;
class ScorePane;
class VariationChooser;
class WindowAnalysis;
class WindowMoves;
class WindowPreferences;
class WindowTree;

// The command line's text: the arguments behind the program's name. Open reads it.
extern std::string lpCommandLine;

class TKovWindow : public TWindow, private CursorObserver {
  public:
    // Laid out for a screen of the given size, and after a change of size for the screen
    // that would give the window its new size.
    TKovWindow(TWindow* parent, std::string_view title, TSize screen);
    ~TKovWindow() override;

    std::string GetClassName() const override { return "TKovWindow"; }
    void GetWindowClass(TWindowClass& windowClass) override;
    void SetupWindow() override;
    void Paint(TDC& dc, const TRect& invalidBounds) override;
    void WMSize() override;
    bool CanClose() override;

    void CMQuit();
    void CMAbout();
    void CMHelp();

    // Moves and games.
    void HandleMoveBarMsg();
    void HandleGameBarMsg();
    void HandleNextGameMsg();
    void HandleReverseMsg();
    void HandleUpKeyMsg();
    void HandleDownKeyMsg();
    void HandleLeftKeyMsg();
    void HandleRightKeyMsg();
    void HandleEnterKeyMsg();
    void HandleReverseKeyMsg();
    void HandleTopKeyMsg();
    // First and last half-move, ten back and on, and the wheel over the board.
    void HandleHomeKeyMsg();
    void HandleEndKeyMsg();
    void HandlePageUpKeyMsg();
    void HandlePageDownKeyMsg();
    void WMMouseWheel(int notches, const TPoint& at) override;
    // Inside a variation: back to the main line where the variation leaves it.
    void HandleEscapeKeyMsg();

    // Files.
    void CMOpen();
    void WMTimer();
    void CMSave();
    // Loads the named file and shows its first game, as Open does with a chosen file.
    void OpenFile(std::string name);

    // Going to a game by its number, or from the game list.
    void CMGoToGame();
    void CMGameList();
    // Shows game number game, as a move of the game bar to it would.
    void ShowGame(int game);

    // Copying out: the position on the board as FEN, the current game's text.
    void CMCopyPosition();
    void CMCopyGame();
    // Ctrl+C: the text selected in the text pane, or else the game.
    void HandleCopyKeyMsg();

    // Shows the position at a move of the main line or of a variation, the board and the score
    // following it.
    void ShowVariationPlace(LinePlace place);

    // Where the user stands: the game, the half-move, the position shown.
    const GameCursor& Cursor() const { return cursor_; }
    // Where the board and the controls stand for the screen the window is laid out for.
    const BoardLayout& Layout() const { return layout_; }
    const BoardView& Board() const { return board_; }

    // Find Errors, and a game of its results at its half-move at fault.
    void CMErrors();
    void ShowErrorAt(int game, int halfMove);
    // How fast Find Errors is expected to check, in bytes of text a second: a file that would
    // take more than two seconds asks first.
    void SetFindErrorsSpeed(double bytesPerSecond) { findErrorsSpeed_ = bytesPerSecond; }

    // The board's theme, its marks, its picture copied or saved (window_board.cpp).
    void SetBoardTheme(const BoardTheme& theme);
    // Arrows and marked squares of a source other than the file, as an engine's best move;
    // the board shows them until they are replaced.
    void SetBoardMarks(BoardView::MarkSource source, std::vector<BoardMark> marks);
    void CMCopyBoardImage();
    void CMSaveBoardImage();
    // Writes the board as the window shows it, side pixels square, as SVG when the name ends
    // in .svg, else as PNG; the message to show when it cannot.
    std::optional<std::string> SaveBoardImage(const std::string& path, int side);

    // What tests and the panes look at. The controls are the window's; a test works them as
    // a user would.
    TScrollBar* MoveBar() const { return moveBar_; }
    TStatic* MoveLabel() const { return moveLabel_; }
    TScrollBar* GameBar() const { return gameBar_; }
    TStatic* GameLabel() const { return gameLabel_; }
    TStatic* ScoreLabel() const { return scoreLabel_; }
    TStatic* ClockLabel() const { return clockLabel_; }
    TButton* ReverseButton() const { return reverseButton_; }
    TButton* NextGameButton() const { return nextGameButton_; }
    // The text pane: the start-up text, the error list, a notice in place of a game's moves.
    TEdit* GameText() const { return gameText_; }
    // In the text pane's place while a game's score is shown.
    TWidgetControl* ScoreControl() const { return scorePane_; }
    ScorePane& Score() const;
    TScrollingStatic* HeaderText() const { return headerText_; }
    GameListWindow* GameList() const { return gameList_.get(); }
    VariationChooser* Chooser() const { return chooser_.get(); }
    WindowPreferences& Preferences() const { return *preferences_; }
    WindowTree& Tree() const { return *tree_; }
    ErrorResultsPane* ErrorResults() const { return errorResults_.get(); }
    // The engine analysis, the evaluation graph and their menu items; made with the menu.
    WindowAnalysis* EngineAnalysis() const { return analysis_.get(); }
    const pgnDataMan& Store() const { return store_; }
    // How much of a file the next Open holds, and of one game (see pgnDataMan).
    void SetReadLimits(uint64_t textLimit, size_t longestGame) {
        store_.SetTextLimit(textLimit);
        store_.SetLongestGame(longestGame);
    }
    // The pattern while no file has been chosen, else the name the last Open got.
    const std::string& FileName() const { return fileName_; }
    // The screen the window is laid out for now.
    TSize Screen() const { return screen_; }
    bool FirstPaintPending() const { return firstPaintPending_; }
    uint16_t StartupTimer() const { return startupTimer_; }
    // The last Find Errors' list, a line for each faulty game.
    const std::string& ErrorReport() const { return errorReport_; }
    // Moves on the board, the user's lines, paste, new board and export.
    WindowMoves& Moves() { return *moves_; }

  private:
    friend class WindowMoves;
    // The views of the cursor: the bars, the labels, the tags, the board and the score.
    void CursorMoving() override;
    void CursorChanged(CursorChange what) override;
    void ShowGameTexts();
    void ShowNoFileTexts();
    void ShowBars();
    void ShowPositionTexts();

    void InitDimentions(long width, long height);
    // The board, and around it the ground of the client area, in the board's theme.
    void PaintBoard(TDC& dc, const TRect& invalidBounds);
    // The last move and the file's marks of the position shown, for the board to draw.
    void FollowBoardMarks();
    // The theme menu, and the palette followed.
    void MakeBoardLooks();
    void HiLight_Squares();
    void InvalidateSquare(int square);
    void CreateControls();
    // The width of a pane docked right of the controls, at least least (choosegame.cpp).
    int RightColumnWidth(int least);
    // The bars' previews while their thumbs are dragged (window_bar_preview.cpp).
    void PreviewBarsWhileDragged();
    // Places the controls where the layout puts them; returns the size of the window made for
    // its screen.
    TSize LayOutControls();
    // The screen of the smallest layout that keeps every control usable: 640 x 480, or the
    // window's own screen where that is smaller.
    TSize LeastScreen() const;
    // Start-up texts, both bars as made, no game: the window as it is before any Open.
    void ShowNoFile();
    int ExecDialog(TDialog& dialog);
    // Paints the squares invalidated so far, while the position is still the one they were
    // compared with. Call it before the engine changes the position: setting a control's text
    // repaints the whole window at once, and that paint snapshots the position of the moment.
    void PaintPendingSquares();
    // The keys' way, the text size and the remembered settings, and the offer of variations.
    void MakeKeysAndPreferences();
    // A key that moves through the file, as the way of keys chosen has it.
    void PressNavigation(NavigationKey key);
    // Takes the keyboard focus from this window's controls, so that no bar or button keeps it.
    void ReleaseControlFocus();
    // Reads the clocks of the cursor's game.
    void ReadClocks();
    TWidgetControl* MakeScorePane();
    void StopScorePane();
    // The score pane in the text pane's place, or the text pane.
    void ShowScorePane(bool shown);

    TScrollBar* moveBar_ = nullptr;
    TStatic* moveLabel_ = nullptr;
    TScrollBar* gameBar_ = nullptr;
    TStatic* gameLabel_ = nullptr;
    TStatic* scoreLabel_ = nullptr;
    // Beside the score's caption: the clocks and the evaluation of the current move.
    TStatic* clockLabel_ = nullptr;
    TButton* reverseButton_ = nullptr;
    TButton* nextGameButton_ = nullptr;
    TEdit* gameText_ = nullptr;
    TWidgetControl* scorePane_ = nullptr;
    TScrollingStatic* headerText_ = nullptr;
    std::string fileName_ = "*.pgn";
    // Whether fileName_ names a file; a name may begin with '*' as well as the pattern.
    bool fileChosen_ = false;
    // The folder of the file last opened, where the file dialogs start; empty before.
    std::string dialogFolder_;
    TControl* initialFocus_ = nullptr;
    pgnDataMan store_;
    GameCursor cursor_{store_};
    // Made when first asked for; it goes before the store whose texts it reads.
    std::unique_ptr<GameListWindow> gameList_;
    std::unique_ptr<ErrorResultsPane> errorResults_;
    std::unique_ptr<WindowMoves> moves_;
    // Both watch or work the cursor, so they go before it.
    std::unique_ptr<WindowPreferences> preferences_;
    std::unique_ptr<VariationChooser> chooser_;
    // The opening tree; it too goes before the store, whose texts it indexes.
    std::unique_ptr<WindowTree> tree_;
    // The clocks of the cursor's game's moves.
    MoveClocks clocks_;
    // The screen the window was made for, and the one it is laid out for now.
    TSize startScreen_;
    TSize screen_;
    BoardLayout layout_;
    BoardView board_;
    // The theme menu and the desktop's palette; the frame owns it.
    BoardLooks* boardLooks_ = nullptr;
    // Find Errors replays on this one, so that the board's position stays as it is shown.
    ParseAndPlayEngine scanEngine_;
    bool firstPaintPending_ = true;
    uint16_t startupTimer_ = 0;
    bool commandLinePending_ = true;
    bool timerPending_ = true;
    // While Find Errors runs; it lets the window paint meanwhile, but nothing else may touch
    // the store or the cursor then.
    bool scanRunning_ = false;
    std::string errorReport_;
    double findErrorsSpeed_ = FindErrorsBytesPerSecond;
    // Goes first, while the cursor it watches is still there.
    std::unique_ptr<WindowAnalysis> analysis_;
};

class TKovApp : public TApplication {
  public:
    explicit TKovApp(std::string_view name);
    // argc and argv reach Qt, which may take its own options out of them.
    TKovApp(std::string_view name, int& argc, char** argv);

    void InitMainWindow() override;
    void InitInstance() override;
    // The theme the main window starts with, instead of the default one.
    void SetStartTheme(const BoardTheme* theme) { startTheme_ = theme; }

  private:
    const BoardTheme* startTheme_ = nullptr;
};

// Builds the application, runs it and returns its exit code.
int WinMain(int& argc, char** argv);
