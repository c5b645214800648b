/*
 * Stands in for the user at modal windows. Each of the three entry points records what was asked,
 * calls take for the next queued answer, and then checks or applies it. Whatever does not fit the
 * script becomes a line in problems_ and a fallback reply, so a test runs on and can examine the
 * list at the end.
 */
#include "scripted_modal_host.h"

namespace {

const char* kindName(TModalKind kind) {
    switch (kind) {
    case TModalKind::MessageBox:
        return "a message box";
    case TModalKind::Dialog:
        return "a dialog";
    case TModalKind::FileDialog:
        return "a file dialog";
    }
    return "?";
}

} // namespace

std::optional<TModalAnswer> TScriptedModalHost::take(TModalKind kind, const std::string& what) {
    if (answers_.empty()) {
        problems_.push_back("no answer left for " + what);
        return std::nullopt;
    }
    // An answer of the wrong kind stays at the front, so it still serves a later interaction of
    // its own kind.
    if (answers_.front().kind != kind) {
        problems_.push_back(std::string("the next answer is for ") +
                            kindName(answers_.front().kind) + ", not for " + what);
        return std::nullopt;
    }
    // The answer leaves the queue before during runs, so a modal opened from there takes the next
    // one.
    TModalAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    if (answer.during) answer.during();
    return answer;
}

int TScriptedModalHost::MessageBox(TWindow*, std::string_view text, std::string_view caption,
                                   unsigned style) {
    TModalRecord record;
    record.kind = TModalKind::MessageBox;
    record.text = text;
    record.caption = caption;
    record.style = style;
    asked_.push_back(record);
    // The low four bits of style hold the button set; the bits above them do not matter here.
    const bool cancel = (style & 0x0F) == MbYesNoCancel;
    const bool yesNo = cancel || (style & 0x0F) == MbYesNo;
    const int fallback = cancel ? IdCancel : yesNo ? IdNo : IdOk;
    auto answer = take(TModalKind::MessageBox, "message box \"" + record.text + "\"");
    if (!answer) return fallback;
    const bool possible = yesNo ? answer->result == IdYes || answer->result == IdNo ||
                                      (cancel && answer->result == IdCancel)
                                : answer->result == IdOk;
    if (!possible) {
        problems_.push_back("message box \"" + record.text + "\" cannot answer " +
                            std::to_string(answer->result));
        return fallback;
    }
    return answer->result;
}

int TScriptedModalHost::RunDialog(TDialog& dialog) {
    TModalRecord record;
    record.kind = TModalKind::Dialog;
    record.templateName = dialog.GetTemplateName();
    asked_.push_back(record);
    auto answer = take(TModalKind::Dialog, "dialog " + record.templateName);
    if (!answer) return IdCancel;
    if (!answer->path.empty()) {
        const bool taken = dialog.Enter(answer->path);
        // Text is expected to be refused exactly when the scripted result is IdCancel; either
        // mismatch is a problem, and refused text ends the dialog with IdCancel whatever was
        // scripted.
        if (taken != (answer->result != IdCancel)) {
            problems_.push_back("dialog " + record.templateName + (taken ? " took" : " refused") +
                                " \"" + answer->path + "\"");
        }
        if (!taken) return IdCancel;
    }
    return answer->result;
}

int TScriptedModalHost::RunFileDialog(TFileDialog& dialog) {
    TModalRecord record;
    record.kind = TModalKind::FileDialog;
    record.fileKind = dialog.GetKind();
    record.startPath = dialog.Path();
    record.startFolder = dialog.GetStartFolder();
    asked_.push_back(record);
    auto answer = take(TModalKind::FileDialog, "file dialog on \"" + record.startPath + "\"");
    // The path is written only on IdOk; a cancelled dialog's path is left alone here.
    if (!answer || answer->result != IdOk) return IdCancel;
    dialog.Path() = answer->path;
    return IdOk;
}
