// The game score in the text pane: the current move marked and kept in view, a click on a
// move going to it, and the clocks and evaluation beside the pane's caption.
#include "glyphs.h"
#include "kovarin.h"
#include "read_limits.h"
#include "variation_tree.h"
#include "variation_walk.h"

void TKovWindow::ReadScore() {
    const ParseAndPlayEngine& replay = cursor_.Replay();
    score_ = ShownScore(replay.GetSourceText(), cursor_.Lines());
    if (store_.IsCutShort(cursor_.Game())) score_ = ShownScore::Notice(CutShortNotice(store_));
    clocks_ = MoveClocks(replay.GetSourceText(), cursor_.Lines().MainLine(),
                         replay.GetStart().setUp.position.tomove == 2 /* Black */);
}

void TKovWindow::ShowScorePane(int markedHalfMove) {
    if (const std::string& comment = cursor_.Replay().Comment; !comment.empty()) {
        // A comment is prose, often one line of the file; the score keeps its own breaks.
        std::string shown = GlyphsAsSymbols(comment);
        CutForPane(shown);
        gameText_->SetWrappedText(shown);
        scoreShown_ = false;
        return;
    }
    ShowScoreMarking(score_.MainLineMove(markedHalfMove));
}

void TKovWindow::ShowScoreMarking(const ScoreMove* move) {
    // The score is sent once and then left alone, keeping the user's place in it.
    if (!scoreShown_) {
        scoreShown_ = true;
        gameText_->SetText(score_.Text());
    }
    if (move) {
        gameText_->MarkRange(move->from, move->to);
    } else {
        gameText_->MarkRange(0, 0);
    }
}

void TKovWindow::HandleScoreClickMsg(size_t offset) {
    // The pane may hold annotations, the error list or the start-up text instead.
    if (!cursor_.HasFile() || !scoreShown_ || scanRunning_) return;
    const ScoreMove* move = score_.MoveAt(offset);
    if (!move) return;
    ShowVariationPlace(move->InVariation() ? LinePlace{static_cast<int>(move->line),
                                                       static_cast<int>(move->move) + 1}
                                           : LinePlace{0, move->halfMove});
}
