// Scripted answers for the modal seam: tests say in advance how each message box and dialog
// is answered, and read afterwards what each asked.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/modal.h"

class TWindow;

enum class TModalKind { MessageBox, Dialog, FileDialog };

// What a modal interaction asked.
struct TModalRecord {
    TModalKind kind = TModalKind::MessageBox;
    std::string text;         // message box
    std::string caption;      // message box
    unsigned style = 0;       // message box
    std::string templateName; // dialog
    TFileDialogKind fileKind = TFileDialogKind::Open;
    std::string startPath;   // file dialog: the path it started from
    std::string startFolder; // file dialog: where a relative start path lies, if given
};

struct TModalAnswer {
    TModalKind kind = TModalKind::MessageBox;
    int result = IdOk;
    std::string path;             // file dialog with IdOk; what is typed into a dialog
    std::function<void()> during; // runs while the modal is up, before it answers

    static TModalAnswer Ok() { return {TModalKind::MessageBox, IdOk, {}, {}}; }
    static TModalAnswer Yes() { return {TModalKind::MessageBox, IdYes, {}, {}}; }
    static TModalAnswer No() { return {TModalKind::MessageBox, IdNo, {}, {}}; }
    static TModalAnswer Cancel() { return {TModalKind::MessageBox, IdCancel, {}, {}}; }
    static TModalAnswer CloseDialog(int buttonId) { return {TModalKind::Dialog, buttonId, {}, {}}; }
    // Types text into the dialog and presses OK; the dialog must take it.
    static TModalAnswer TypeAndOk(std::string text) {
        return {TModalKind::Dialog, IdOk, std::move(text), {}};
    }
    // Types text into the dialog, which must refuse it, and cancels.
    static TModalAnswer TypeRefusedAndCancel(std::string text) {
        return {TModalKind::Dialog, IdCancel, std::move(text), {}};
    }
    static TModalAnswer ChooseFile(std::string path) {
        return {TModalKind::FileDialog, IdOk, std::move(path), {}};
    }
    static TModalAnswer CancelFile() { return {TModalKind::FileDialog, IdCancel, {}, {}}; }
    TModalAnswer&& While(std::function<void()> action) && {
        during = std::move(action);
        return std::move(*this);
    }
};

// Answers modal interactions from a queue, in order, and records what each asked.
// An interaction with no answer left, or with an answer of another kind or one its
// buttons cannot give, is recorded as a problem and answered with No, OK or Cancel.
class TScriptedModalHost : public TModalHost {
  public:
    void Push(TModalAnswer answer) { answers_.push_back(std::move(answer)); }
    std::size_t Remaining() const { return answers_.size(); }
    const std::vector<TModalRecord>& Asked() const { return asked_; }
    const std::vector<std::string>& Problems() const { return problems_; }

    int MessageBox(TWindow* owner, std::string_view text, std::string_view caption,
                   unsigned style) override;
    int RunDialog(TDialog& dialog) override;
    int RunFileDialog(TFileDialog& dialog) override;

  private:
    // The next answer if it is of kind, else none (and a problem is recorded).
    std::optional<TModalAnswer> take(TModalKind kind, const std::string& what);

    std::deque<TModalAnswer> answers_;
    std::vector<TModalRecord> asked_;
    std::vector<std::string> problems_;
};
