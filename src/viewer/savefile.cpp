// Save As: a text copy of the open file under another name.
#include "kovarin.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/system.h"
#include "textcopy.h"

void TKovWindow::CMSave() {
    // The pattern stands in FileName while no file has been chosen.
    if (FileName.empty() || FileName.front() == '*') return;
    std::string target = "*.pgn";
    TFileDialog dialog(this, TFileDialogKind::SaveAs, target);
    if (ExecDialog(dialog) != IdOk) return;
    SetCursor(TCursor::Hourglass);
    const std::optional<std::string> failure = CopyAsText(FileName, target);
    SetCursor(TCursor::Arrow);
    if (failure) MessageBox(*failure, "Save File", MbOk);
}
