// Taking the position on the board or the current game out of the viewer, as plain text.
#include "fen_writer.h"
#include "kovarin.h"
#include "platform/modal.h"
#include "platform/system.h"

void TKovWindow::CMCopyPosition() {
    // The board of a game that is not replayed is not that game's position.
    if (KeptMove != -1 && !Engine.GetStart().Playable()) {
        MessageBox(std::string("No position to copy: ") +
                       (Engine.GetStart().kind == GameKind::BadSetUp ? BadSetUpLabel
                                                                     : VariantNotShownLabel) +
                       ".",
                   "Copy Position", MbOk | MbIconExclamation);
        return;
    }
    if (Variation.InVariation()) {
        SetClipboardText(WriteFen(VariationBoard, VariationClock, VariationMoveNumber()));
        return;
    }
    SetClipboardText(
        WriteFen(Engine.GetPosition(), Engine.GetHalfMoveClock(), Engine.GetFullMoveNumber()));
}

void TKovWindow::CMCopyGame() {
    if (KeptMove == -1) return;
    // The store holds the text as the file has it, with line feeds alone.
    if (const char* text = DataMan.GetpHeader(GameBar->GetPosition())) SetClipboardText(text);
}

void TKovWindow::HandleCopyKeyMsg() {
    if (!GameText->CopySelection()) CMCopyGame();
}
