// The game score in the text pane's place, following the cursor: a click on a move goes to it,
// the lines the user added stand in their own style; the clocks and the evaluation beside the
// pane's caption.
#include "command_ids.h"
#include "kovarin.h"
#include "score_pane.h"
#include "window_moves.h"

TWidgetControl* TKovWindow::MakeScorePane() {
    auto* pane = new ScorePane(cursor_, store_, [this](int game) {
        const GameEdits* edits = moves_ ? moves_->EditsOf(game) : nullptr;
        return edits ? edits->Own() : std::vector<TextRange>{};
    });
    pane->setObjectName(QStringLiteral("tolvar-score-pane"));
    QObject::connect(pane, &ScorePane::placeChosen, pane, [this](LinePlace place) {
        if (!scanRunning_) ShowVariationPlace(place);
    });
    cursor_.AddObserver(*pane);
    auto* control = new TWidgetControl(this, ScorePaneId, pane);
    control->Show(false);
    return control;
}

void TKovWindow::StopScorePane() {
    // The pane outlives the cursor: the window's controls go with the window.
    cursor_.RemoveObserver(Score());
}

ScorePane& TKovWindow::Score() const {
    return *static_cast<ScorePane*>(scorePane_->GetWidget());
}

void TKovWindow::ShowScorePane(bool shown) {
    scorePane_->Show(shown);
    gameText_->Show(!shown);
}

void TKovWindow::ReadClocks() {
    const ParseAndPlayEngine& replay = cursor_.Replay();
    clocks_ = MoveClocks(replay.GetSourceText(), cursor_.Lines().MainLine(),
                         replay.GetStart().setUp.position.tomove == 2 /* Black */);
}
