// Bringing a PGN file into the window: from the command line at start-up, from the Open
// dialog, or dropped onto the window.
#include <filesystem>
#include <string>

#include "filereader.h"
#include "fortune.h"
#include "game_list_window.h"
#include "kovarin.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/system.h"

namespace {

// An empty name would read as nothing at all in the box.
std::string Shown(const std::string& name) {
    return name.empty() ? "(no name)" : name;
}

std::string FailedOpenMessage(const std::string& name, bool unreadable,
                              const std::string& problem) {
    if (unreadable)
        return "Unable to open the file\n" + Shown(name) + "\n" + WhyNotOpened(name);
    if (!problem.empty()) return "Unable to read the file\n" + Shown(name) + "\n" + problem + ".";
    return "No games found in the file\n" + Shown(name);
}

} // namespace

void TKovWindow::CMOpen() {
    if (CommandLinePending == 1 && !lpCommandLine.empty()) {
        CommandLinePending = 0;
        OpenFile(lpCommandLine);
        return;
    }
    FileName = "*.pgn";
    FileChosen = false;
    TFileDialog dialog(this, TFileDialogKind::Open, FileName, DialogFolder);
    if (ExecDialog(dialog) != IdOk) return;
    OpenFile(FileName);
}

void TKovWindow::OpenFile(std::string name) {
    FileName = name;
    FileChosen = true;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (!error) DialogFolder = absolute.parent_path().string();
    cursor_.StoreChanging();
    if (GameList) GameList->StoreChanging();
    SetCursor(TCursor::Hourglass);
    const std::string status = DataMan.LoadGames(FileName);
    SetCursor(TCursor::Arrow);
    if (GameList) GameList->StoreChanged();

    const int games = DataMan.GetGameCount();
    if (games == 0) {
        const bool unreadable = status.rfind("1:", 0) == 0;
        ShowNoFile();
        MessageBox(FailedOpenMessage(name, unreadable, DataMan.GetReadProblem()), "Open File",
                   MbOk | MbIconExclamation);
        return;
    }
    cursor_.ShowFile();
    SetCaption("Tolvar  [" + FileName + "]");
    if (const std::string& problem = DataMan.GetReadProblem(); !problem.empty()) {
        const std::string shown =
            games == 1 ? "The game before it is shown."
                       : "The " + std::to_string(games) + " games before it are shown.";
        MessageBox("The file\n" + Shown(name) + "\ncould not be read to its end.\n" + problem +
                       ".\n" + shown,
                   "Open File", MbOk | MbIconExclamation);
    }
}

void TKovWindow::ShowNoFile() {
    FileName = "*.pgn";
    FileChosen = false;
    cursor_.ShowNoFile();
    SetCaption(ProgramTitle);
}

void TKovWindow::WMTimer() {
    if (TimerPending == 0 || ScanRunning == 1) return;
    TimerPending = 0;
    if (!KillTimer(1)) MessageBox("Timer not killed", "sorry", MbOk);
    CMOpen();
}
