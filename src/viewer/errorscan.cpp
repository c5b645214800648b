// Find Errors: every game of the open file checked, the faulty ones listed in the text pane
// and, on request, put on the clipboard.
#include <chrono>
#include <string>

#include "command_ids.h"
#include "eventpump.h"
#include "gamecheck.h"
#include "kovarin.h"
#include "platform/modal.h"
#include "platform/numbers.h"
#include "platform/system.h"

namespace {

// Shows the scan's progress without slowing it down. The label follows the scan a few
// times a second. The text pane gets the report each time it has doubled since last shown,
// so that the texts sent to it add up to at most twice the report's final length.
class ScanDisplay {
  public:
    ScanDisplay(TStatic& label, TEdit& pane, const std::string& report)
        : label_(label), pane_(pane), report_(report) {}

    void AtGame(const std::string& lineHead) {
        const auto now = Clock::now();
        if (shownOnce_ && now - lastShown_ < Interval) return;
        shownOnce_ = true;
        lastShown_ = now;
        label_.SetText(lineHead);
        PaintWaitingWindows();
    }

    void ReportGrew() {
        if (report_.size() < 2 * shownLength_) return;
        ShowReport();
    }

    void Finish() {
        if (report_.size() != shownLength_) ShowReport();
    }

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto Interval = std::chrono::milliseconds(40);

    void ShowReport() {
        pane_.SetText(report_);
        shownLength_ = report_.size();
    }

    TStatic& label_;
    TEdit& pane_;
    const std::string& report_;
    bool shownOnce_ = false;
    Clock::time_point lastShown_;
    size_t shownLength_ = 0;
};

} // namespace

const char* TKovWindow::FindError() {
    ErrorText = FindGameError(ScanEngine);
    return ErrorText.empty() ? nullptr : ErrorText.c_str();
}

void TKovWindow::CMErrors() {
    if (!cursor_.HasFile()) return;
    ErrorReport.clear();
    if (MessageBox("Are you sure you wish to continue?", "Error checking is slow",
                   MbYesNo | MbIconExclamation) != IdYes) {
        return;
    }

    SetCursor(TCursor::Hourglass);
    ScanRunning = 1;
    // The clocks beside the caption belong to the game shown, not to the scan's progress.
    if (!ClockLabel->GetText().empty()) ClockLabel->SetText("");
    ScanDisplay display(*ScoreLabel, *GameText, ErrorReport);
    TApplication* app = GetApplication();
    int checked = 0;
    for (int game = 1; game <= DataMan.GetGameCount(); ++game, ++checked) {
        // Closing the window ends the program; the rest of the scan would be for nothing.
        if (app && app->IsQuitPosted()) break;
        const std::string lineHead = "Game " + std::to_string(game) + " ";
        display.AtGame(lineHead);
        ScanEngine.Reset(DataMan.GetpGame(game), DataMan.GetGameStart(game));
        const char* error = FindError();
        if (!error) continue;
        ErrorReport += lineHead;
        ErrorReport += error;
        ErrorReport += "\r\n";
        GameTextShown = 0;
        display.ReportGrew();
    }
    display.Finish();
    ScanEngine.Reset(nullptr); // the games it pointed into may be freed by the next load
    ScanRunning = 0;
    ScoreLabel->SetText(ScoreCaption);
    SetCursor(TCursor::Arrow);

    // A scan that finds nothing says so, or it would look as if nothing had happened.
    if (ErrorReport.empty() && checked == DataMan.GetGameCount()) {
        MessageBox("No errors found in " + GroupedNumber(checked) +
                       (checked == 1 ? " game." : " games."),
                   "Find Errors", MbOk);
    }
    if (!ErrorReport.empty() &&
        MessageBox("Would you like the errors sent to the clipboard?", "Errors to clipboard?",
                   MbYesNo | MbIconExclamation) == IdYes &&
        !SetClipboardText(ErrorReport)) {
        MessageBox("Insufficient memory for attempted operation", "Sorry",
                   MbOk | MbIconExclamation);
    }
    // Back to the game on the game bar, at the same half-move.
    DispatchControl(GameBarId);
}
