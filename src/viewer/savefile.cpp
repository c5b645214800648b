// Save As: a text copy of the open file under another name.
#include <filesystem>
#include <sys/stat.h>

#include "kovarin.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/system.h"
#include "textcopy.h"

namespace {

// Whether target names a file other than the open one that a copy would replace. The open
// file itself is refused by the copy, and so is anything but a regular file.
bool ReplacesAnotherFile(const std::string& source, const std::string& target) {
    struct stat existing;
    if (stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return false;
    struct stat open;
    return stat(source.c_str(), &open) != 0 || open.st_dev != existing.st_dev ||
           open.st_ino != existing.st_ino;
}

// The copy of a compressed file is plain text: the name that it suggests is the file's own
// without its compression suffix, in the folder of the dialogs.
std::string SuggestedCopyName(const std::string& file, const std::string& compression) {
    if (compression.empty()) return "*.pgn";
    const std::string name = std::filesystem::path(file).filename().string();
    for (const std::string suffix : {".gz", ".zst", ".zstd", ".bz2", ".xz"}) {
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return name.substr(0, name.size() - suffix.size());
    }
    return "*.pgn";
}

// A new name typed without a suffix is a PGN file's, as the desktop's dialogs add the type's;
// a name that is there already was chosen as it is.
std::string WithPgnSuffix(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::error_code error;
    if (name.empty() || name.find('.', 1) != std::string::npos ||
        std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found)
        return path;
    return path + ".pgn";
}

} // namespace

void TKovWindow::CMSave() {
    if (!fileChosen_) return;
    std::string target = SuggestedCopyName(fileName_, store_.GetCompression());
    // No to the replace question goes back to the dialog, at the name chosen, for another.
    for (;;) {
        TFileDialog dialog(this, TFileDialogKind::SaveAs, target, dialogFolder_);
        if (ExecDialog(dialog) != IdOk) return;
        target = WithPgnSuffix(target);
        if (!ReplacesAnotherFile(fileName_, target) ||
            MessageBox(target + " already exists.\nDo you want to replace it?", "Save File",
                       MbYesNo | MbIconExclamation) == IdYes)
            break;
    }
    SetCursor(TCursor::Hourglass);
    const std::optional<std::string> failure = CopyAsText(fileName_, target, store_);
    SetCursor(TCursor::Arrow);
    if (failure) MessageBox(*failure, "Save File", MbOk);
}
