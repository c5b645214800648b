// Find Errors: every game of the open file checked, the faulty ones listed in the text pane,
// then in a list of their own that leads to them and, on request, put on the clipboard.
#include <chrono>
#include <string>
#include <vector>

#include <QMainWindow>

#include "command_ids.h"
#include "error_half_move.h"
#include "error_results_pane.h"
#include "eventpump.h"
#include "gamecheck.h"
#include "kovarin.h"
#include "tag_pairs.h"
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

// Past this the user is asked before the check starts.
constexpr double SlowCheckSeconds = 2;
// The least width of the list's column: the number, the players and the fault.
constexpr int ResultsLeastWidth = 560;

ErrorResult DescribeResult(const pgnDataMan& store, int game, const GameError& error) {
    ErrorResult result{game, {}, {}, error.message, 0};
    ForEachTagPair(store.GetpHeader(game), [&](const TagPair& tag) {
        if (tag.name == "White") result.white = UnescapeTagValue(tag.value);
        if (tag.name == "Black") result.black = UnescapeTagValue(tag.value);
    });
    if (const char* movetext = store.GetpGame(game))
        result.halfMove = ErrorHalfMove(movetext, store.GetGameStart(game), error);
    return result;
}

} // namespace

void TKovWindow::CMErrors() {
    if (!cursor_.HasFile()) return;
    errorReport_.clear();
    const double expectedSeconds = double(store_.GetTextSize()) / findErrorsSpeed_;
    if (expectedSeconds > SlowCheckSeconds &&
        MessageBox("Are you sure you wish to continue?", "Error checking is slow",
                   MbYesNo | MbIconExclamation) != IdYes) {
        return;
    }

    SetCursor(TCursor::Hourglass);
    scanRunning_ = true;
    // The clocks beside the caption belong to the game shown, not to the scan's progress.
    if (!clockLabel_->GetText().empty()) clockLabel_->SetText("");
    ScanDisplay display(*scoreLabel_, *gameText_, errorReport_);
    TApplication* app = GetApplication();
    int checked = 0;
    std::vector<ErrorResult> results;
    for (int game = 1; game <= store_.GetGameCount(); ++game, ++checked) {
        // Closing the window ends the program; the rest of the scan would be for nothing.
        if (app && app->IsQuitPosted()) break;
        const std::string lineHead = "Game " + std::to_string(game) + " ";
        display.AtGame(lineHead);
        scanEngine_.Reset(store_.GetpGame(game), store_.GetGameStart(game));
        // As tolvar-check reports a game it does not hold.
        const GameError error =
            store_.IsCutShort(game) ? GameError{"too long to check", {}} : CheckGame(scanEngine_);
        if (error.message.empty()) continue;
        results.push_back(DescribeResult(store_, game, error));
        errorReport_ += lineHead;
        errorReport_ += error.message;
        errorReport_ += "\r\n";
        ShowScorePane(false);
        display.ReportGrew();
    }
    display.Finish();
    scanEngine_.Reset(nullptr); // the games it pointed into may be freed by the next load
    scanRunning_ = false;
    scoreLabel_->SetText(ScoreCaption);
    SetCursor(TCursor::Arrow);

    // A scan that finds nothing says so, or it would look as if nothing had happened.
    if (errorReport_.empty() && checked == store_.GetGameCount()) {
        MessageBox("No errors found in " + GroupedNumber(checked) +
                       (checked == 1 ? " game." : " games."),
                   "Find Errors", MbOk);
    }
    if (!errorReport_.empty() &&
        MessageBox("Would you like the errors sent to the clipboard?", "Errors to clipboard?",
                   MbYesNo | MbIconExclamation) == IdYes &&
        !SetClipboardText(errorReport_)) {
        MessageBox("Insufficient memory for attempted operation", "Sorry",
                   MbOk | MbIconExclamation);
    }
    // Back to the game on the game bar, at the same half-move.
    DispatchControl(GameBarId);
    if (results.empty()) {
        if (errorResults_) errorResults_->hide();
        return;
    }
    if (!errorResults_) {
        errorResults_ = std::make_unique<ErrorResultsPane>(
            static_cast<QMainWindow*>(GetFrameWidget()), cursor_);
        QObject::connect(errorResults_.get(), &ErrorResultsPane::ResultChosen, errorResults_.get(),
                         [this](int game, int halfMove) { ShowErrorAt(game, halfMove); });
    }
    errorResults_->ShowResults(std::move(results), checked, RightColumnWidth(ResultsLeastWidth));
}

void TKovWindow::ShowErrorAt(int game, int halfMove) {
    if (!cursor_.HasFile() || scanRunning_) return;
    ReleaseControlFocus();
    cursor_.GoToGame(game);
    cursor_.GoToHalfMove(halfMove);
}
