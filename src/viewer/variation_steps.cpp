// Stepping into the variations of the game score: a click on a variation's move shows the
// position after it, Up and Down go along the variation, Escape goes back to the main line.
#include "kovarin.h"
#include "move_label.h"

void TKovWindow::ShowVariationPlace(LinePlace place) {
    ReleaseControlFocus();
    // A game that is not shown on the board has no variations to show either.
    if (KeptMove == -1 || !Engine.GetStart().Playable()) return;
    const LinePlace branch = MainLinePlace(Lines, place);
    PaintPendingSquares();
    // The move bar stands where the variation leaves the main line.
    MoveBar->SetPosition(branch.played);
    if (FailedHalfMove != 0 && branch.played >= FailedHalfMove) Engine.Reset();
    FailedHalfMove = Engine.SetPositionToMove(branch.played);
    if (FailedHalfMove != 0) {
        // The main line does not reach the variation: it shows where it stops.
        HandleMoveBarMsg();
        return;
    }
    KeptMove = branch.played;
    VariationBoard = Engine.GetPosition();
    VariationClock = Engine.GetHalfMoveClock();
    const PlaceReached reached =
        PlayToPlace(Lines, Engine.GetSourceText(), place, VariationBoard, VariationClock);
    Variation = reached.at;
    VariationStopped = reached.failed;

    const MoveLine& line = Lines.lines[static_cast<size_t>(Variation.line)];
    const size_t move = static_cast<size_t>(Variation.played - 1);
    // Parentheses, as the score writes a variation, tell it from the main line.
    MoveLabel->SetText("(" +
                       MoveLabelText(Engine, line.HalfMoveOf(move),
                                     line.moves[move].Written(Engine.GetSourceText()),
                                     VariationStopped) +
                       ")");
    // The clocks are the main line's.
    ClockLabel->SetText("");
    HiLight_Squares();
    SetFocusChild(InitialFocus);
    ShowScoreMarking(Score.LineMove(static_cast<size_t>(Variation.line), move));
}

int TKovWindow::VariationMoveNumber() const {
    const MoveLine& line = Lines.lines[static_cast<size_t>(Variation.line)];
    return Engine.MoveNumberOf(line.HalfMoveOf(static_cast<size_t>(Variation.played - 1)) + 1);
}

void TKovWindow::StepBackInVariation() {
    const LinePlace before = PlaceBefore(Lines, Variation);
    if (before.InVariation()) return ShowVariationPlace(before);
    MoveBar->SetPosition(before.played);
    HandleMoveBarMsg();
}

void TKovWindow::StepOnInVariation() {
    const MoveLine& line = Lines.lines[static_cast<size_t>(Variation.line)];
    // A move that cannot be made ends the way on, as the end of the variation does.
    const bool atEnd = VariationStopped || Variation.played >= static_cast<int>(line.moves.size());
    ShowVariationPlace({Variation.line, atEnd ? Variation.played : Variation.played + 1});
}

void TKovWindow::HandleEscapeKeyMsg() {
    if (!Variation.InVariation()) return;
    SetFocusChild(InitialFocus);
    MoveBar->SetPosition(MainLinePlace(Lines, Variation).played);
    HandleMoveBarMsg();
}
