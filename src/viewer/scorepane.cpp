// The game score in the text pane: the current move marked and kept in view, a click on a
// move going to it, and the clocks and evaluation beside the pane's caption.
#include "glyphs.h"
#include "kovarin.h"
#include "variation_tree.h"

void TKovWindow::ReadScore() {
    const VariationTree tree = BuildVariationTree(Engine);
    Score = ShownScore(Engine.GetSourceText(), tree);
    Clocks = MoveClocks(Engine.GetSourceText(), tree.MainLine());
}

void TKovWindow::ShowScorePane(int markedHalfMove) {
    if (!Engine.Comment.empty()) {
        GameText->SetText(GlyphsAsSymbols(Engine.Comment));
        GameTextShown = 0;
        return;
    }
    // The score is sent once and then left alone, keeping the user's place in it.
    if (GameTextShown == 0) {
        GameTextShown = 1;
        GameText->SetText(Score.Text());
    }
    const ScoreMove* move = Score.MainLineMove(markedHalfMove);
    if (move) {
        GameText->MarkRange(move->from, move->to);
    } else {
        GameText->MarkRange(0, 0);
    }
}

void TKovWindow::HandleScoreClickMsg(size_t offset) {
    // The pane may hold annotations, the error list or the start-up text instead.
    if (KeptMove == -1 || GameTextShown == 0 || ScanRunning) return;
    const ScoreMove* move = Score.MoveAt(offset);
    // Moves inside variations are not places on the move bar.
    if (!move || move->InVariation()) return;
    MoveBar->SetPosition(move->halfMove);
    HandleMoveBarMsg();
}
