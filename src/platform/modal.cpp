/*
 * Shows message boxes through Qt and routes modal calls to a replaceable host. A window asks the
 * current host for a box, while a dialog is handed a host and picks the method for its own kind;
 * the Qt host then runs the dialog's Execute. One file-wide pointer holds the current host, so a
 * change affects the calls that follow it.
 */
#include "platform/modal.h"

#include <QMessageBox>

#include "platform/qt_app.h"
#include "platform/text_codec.h"
#include "platform/window.h"

namespace {

class TQtModalHost : public TModalHost {
  public:
    int MessageBox(TWindow* owner, std::string_view text, std::string_view caption,
                   unsigned style) override {
        EnsureQtApplication();
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The whole icon digit is compared because 0x30 contains the bit of 0x10. Style 0x33 thus
        // gives a warning icon with Yes, No and Cancel.
        if ((style & 0xF0) == MbIconExclamation) {
            icon = QMessageBox::Warning;
        } else if ((style & 0xF0) == MbIconStop) {
            icon = QMessageBox::Critical;
        }
        const bool cancel = (style & 0x0F) == MbYesNoCancel;
        const bool yesNo = cancel || (style & 0x0F) == MbYesNo;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        if (yesNo) buttons = QMessageBox::Yes | QMessageBox::No;
        if (cancel) buttons |= QMessageBox::Cancel;
        QMessageBox box(icon, DecodeBytes(caption), DecodeDisplayText(text), buttons,
                        owner ? owner->GetFrameWidget() : nullptr);
        const int answer = box.exec();
        if (!yesNo) return IdOk;
        if (answer == QMessageBox::Yes) return IdYes;
        return answer == QMessageBox::No ? IdNo : IdCancel;
    }
    int RunDialog(TDialog& dialog) override { return dialog.Execute(); }
    int RunFileDialog(TFileDialog& dialog) override { return dialog.Execute(); }
};

TQtModalHost qtHost;
// Not owned and never null: a host set here must outlive its use.
TModalHost* currentHost = &qtHost;

} // namespace

TModalHost& GetModalHost() {
    return *currentHost;
}

void SetModalHost(TModalHost* host) {
    currentHost = host ? host : &qtHost;
}

// The seam's side of each kind of modal: the window layer below it only declares them.
int TWindow::MessageBox(std::string_view text, std::string_view caption, unsigned style) {
    return GetModalHost().MessageBox(this, text, caption, style);
}

int TDialog::RunThrough(TModalHost& host) {
    return host.RunDialog(*this);
}

int TFileDialog::RunThrough(TModalHost& host) {
    return host.RunFileDialog(*this);
}
