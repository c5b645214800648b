// The game score in the text pane: the current move marked and kept in view, a click on a
// move going to it, and the clocks and evaluation beside the pane's caption.
#include "glyphs.h"
#include "kovarin.h"
#include "variation_tree.h"

void TKovWindow::ReadScore() {
    Lines = BuildVariationTree(Engine);
    Variation = {};
    Score = ShownScore(Engine.GetSourceText(), Lines);
    Clocks = MoveClocks(Engine.GetSourceText(), Lines.MainLine(),
                        Engine.GetStart().setUp.position.tomove == 2 /* Black */);
}

void TKovWindow::ShowScorePane(int markedHalfMove) {
    if (!Engine.Comment.empty()) {
        // A comment is prose, often one line of the file; the score keeps its own breaks.
        GameText->SetWrappedText(GlyphsAsSymbols(Engine.Comment));
        GameTextShown = 0;
        return;
    }
    ShowScoreMarking(Score.MainLineMove(markedHalfMove));
}

void TKovWindow::ShowScoreMarking(const ScoreMove* move) {
    // The score is sent once and then left alone, keeping the user's place in it.
    if (GameTextShown == 0) {
        GameTextShown = 1;
        GameText->SetText(Score.Text());
    }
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
    if (!move) return;
    if (move->InVariation())
        return ShowVariationPlace({static_cast<int>(move->line), static_cast<int>(move->move) + 1});
    MoveBar->SetPosition(move->halfMove);
    HandleMoveBarMsg();
}
