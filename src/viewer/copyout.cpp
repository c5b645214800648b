// Taking the position on the board or the current game out of the viewer, as plain text.
#include "kovarin.h"
#include "platform/modal.h"
#include "platform/system.h"
#include "score_pane.h"

void TKovWindow::CMCopyPosition() {
    // The board of a game that is not replayed is not that game's position.
    const GameStart& start = cursor_.Replay().GetStart();
    if (cursor_.HasFile() && !start.Playable()) {
        MessageBox(std::string("No position to copy: ") +
                       (start.kind == GameKind::BadSetUp ? BadSetUpLabel : VariantNotShownLabel) +
                       ".",
                   "Copy Position", MbOk | MbIconExclamation);
        return;
    }
    SetClipboardText(cursor_.ShownFen());
}

void TKovWindow::CMCopyGame() {
    if (!cursor_.HasFile()) return;
    // The store holds the text as the file has it, with line feeds alone.
    if (const char* text = store_.GetpHeader(cursor_.Game())) SetClipboardText(text);
}

void TKovWindow::HandleCopyKeyMsg() {
    const bool copied = scorePane_->IsShown() ? Score().CopySelection() : gameText_->CopySelection();
    if (!copied) CMCopyGame();
}
