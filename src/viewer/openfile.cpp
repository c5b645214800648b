// Bringing a PGN file into the window: from the command line at start-up, from the Open
// dialog, or dropped onto the window.
#include <filesystem>
#include <string>

#include "filereader.h"
#include "fortune.h"
#include "game_list_window.h"
#include "kovarin.h"
#include "pipe_wait.h"
#include "read_limits.h"
#include "window_moves.h"
#include "window_preferences.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/system.h"

namespace {

// An empty name would read as nothing at all in the box.
std::string Shown(const std::string& name) {
    return name.empty() ? "(no name)" : name;
}

// The order of the tests matters: a file that could not be opened is reported as such even if
// there is also a problem text, and only with neither is it said to hold no games.
std::string FailedOpenMessage(const std::string& name, bool unreadable,
                              const std::string& problem) {
    if (unreadable) return "Unable to open the file\n" + Shown(name) + "\n" + WhyNotOpened(name);
    if (!problem.empty()) return "Unable to read the file\n" + Shown(name) + "\n" + problem + ".";
    return "No games found in the file\n" + Shown(name);
}

} // namespace

void TKovWindow::CMOpen() {
    if (commandLinePending_ && !lpCommandLine.empty()) {
        // Cleared before the file is opened, so the command line is used once and the next call
        // shows the dialog.
        commandLinePending_ = false;
        OpenFile(lpCommandLine);
        return;
    }
    fileName_ = "*.pgn";
    fileChosen_ = false;
    TFileDialog dialog(this, TFileDialogKind::Open, fileName_, dialogFolder_);
    if (ExecDialog(dialog) != IdOk) return;
    OpenFile(fileName_);
}

// Takes the name by value because CMOpen passes fileName_ itself, which ShowNoFile sets back to
// "*.pgn" before the messages below are built. Through a reference they would name the pattern.
void TKovWindow::OpenFile(std::string name) {
    // Asked before the load starts, so a refusal leaves the store and the cursor as they were.
    if (!moves_->MayLeave()) return;
    fileName_ = name;
    fileChosen_ = true;
    // With an error code the call reports a bad path without throwing, and the dialog then keeps
    // its earlier folder.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (!error) dialogFolder_ = absolute.parent_path().string();
    // The cursor and the list are told before Load replaces the games. Afterwards the list hears
    // of it whatever the outcome, and the cursor ends in ShowFile or ShowNoFile.
    cursor_.StoreChanging();
    if (gameList_) gameList_->StoreChanging();
    SetCursor(TCursor::Hourglass);
    const LoadStatus status = store_.Load(fileName_, WaitWithCancel(GetFrameWidget(), name));
    SetCursor(TCursor::Arrow);
    if (gameList_) gameList_->StoreChanged();
    // Tested before the status, so a cancelled load ends without a message.
    if (store_.LoadCancelled()) return ShowNoFile();

    const int games = store_.GetGameCount();
    const std::string limitNotice =
        store_.StoppedAtTextLimit() ? TextLimitNotice(Shown(name), store_) : "";
    if (status == LoadStatus::NotPgn) {
        ShowNoFile();
        MessageBox(Shown(name) + " does not look like a PGN file", "Open File",
                   MbOk | MbIconExclamation);
        return;
    }
    // A file that could not be opened also arrives here, with no games; the status tells the two
    // apart.
    if (games == 0) {
        const bool unreadable = status == LoadStatus::CannotOpen;
        ShowNoFile();
        MessageBox(limitNotice.empty()
                       ? FailedOpenMessage(name, unreadable, store_.GetReadProblem())
                       : limitNotice,
                   "Open File", MbOk | MbIconExclamation);
        return;
    }
    cursor_.ShowFile();
    preferences_->FileOpened(fileName_);
    SetCaption("Tolvar  [" + fileName_ + "]");
    if (!limitNotice.empty()) MessageBox(limitNotice, "Open File", MbOk | MbIconExclamation);
    // The games read before the problem stay on show, so this follows ShowFile and adds to the
    // limit's notice instead of replacing it.
    if (const std::string& problem = store_.GetReadProblem(); !problem.empty()) {
        const std::string shown =
            games == 1 ? "The game before it is shown."
                       : "The " + std::to_string(games) + " games before it are shown.";
        MessageBox("The file\n" + Shown(name) + "\ncould not be read to its end.\n" + problem +
                       ".\n" + shown,
                   "Open File", MbOk | MbIconExclamation);
    }
}

void TKovWindow::ShowNoFile() {
    fileName_ = "*.pgn";
    fileChosen_ = false;
    cursor_.ShowNoFile();
    SetCaption(ProgramTitle);
}

void TKovWindow::WMTimer() {
    // While a scan runs the flag stays set, so a later tick can still do the opening.
    if (!timerPending_ || scanRunning_) return;
    // Cleared before CMOpen, whose dialogs handle events: another tick arriving meanwhile finds
    // nothing pending.
    timerPending_ = false;
    if (!KillTimer(1)) MessageBox("Timer not killed", "sorry", MbOk);
    CMOpen();
}
