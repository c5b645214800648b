#include "platform/dialog.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include "platform/dialog_template.h"
#include "platform/modal.h"
#include "platform/qt_app.h"
#include "platform/text_codec.h"
#include "platform/window.h"

namespace {

QWidget* clientOf(TWindow* window) {
    return window ? window->GetClientWidget() : nullptr;
}

// "*.pgn" matches .pgn, .PGN, .Pgn ...: every letter of the pattern stands for both cases.
QString anyCase(const QString& pattern) {
    QString result;
    for (QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            result += QStringLiteral("[") + c.toLower() + c.toUpper() + QStringLiteral("]");
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

TDialog::TDialog(TWindow* parent, std::string_view templateName)
    : parent_(parent), templateName_(templateName) {}

int TDialog::Execute() {
    auto dialogTemplate = LoadDialogTemplate(templateName_);
    if (!dialogTemplate) return IdCancel;
    auto dialog = BuildDialog(*dialogTemplate, clientOf(parent_));
    return dialog->exec();
}

int TDialog::RunThrough(TModalHost& host) {
    return host.RunDialog(*this);
}

TNumberDialog::TNumberDialog(TWindow* parent, std::string_view caption, std::string_view prompt,
                             int min, int max, int& number)
    : TDialog(parent, caption), caption_(caption), prompt_(prompt), min_(min), max_(max),
      number_(number) {}

int TNumberDialog::Execute() {
    EnsureQtApplication();
    QWidget* owner = clientOf(GetParent()) ? clientOf(GetParent())->window() : nullptr;
    bool ok = false;
    const int chosen = QInputDialog::getInt(owner, DecodeBytes(caption_), DecodeBytes(prompt_),
                                            std::clamp(number_, min_, max_), min_, max_, 1, &ok);
    if (!ok) return IdCancel;
    number_ = chosen;
    return IdOk;
}

bool TNumberDialog::Enter(std::string_view text) {
    bool ok = false;
    const int typed = DecodeBytes(text).trimmed().toInt(&ok);
    if (!ok || typed < min_ || typed > max_) return false;
    number_ = typed;
    return true;
}

TFileDialog::TFileDialog(TWindow* parent, TFileDialogKind kind, std::string& path)
    : TDialog(parent, std::to_string(int(kind))), kind_(kind), path_(path) {}

int TFileDialog::Execute() {
    EnsureQtApplication();
    const bool open = kind_ == TFileDialogKind::Open;
    QFileDialog dialog(clientOf(GetParent()) ? clientOf(GetParent())->window() : nullptr,
                       open ? QStringLiteral("File Open") : QStringLiteral("File Save As"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The program asks before it replaces a file, in words of its own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QFileInfo start(QFile::decodeName(QByteArray::fromStdString(path_)));
    const QString name = start.fileName();
    dialog.setDirectory(start.dir());
    if (name.contains('*') || name.contains('?')) {
        dialog.setNameFilters({name + " (" + anyCase(name) + ")", QStringLiteral("All files (*)")});
    } else {
        dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IdCancel;
    path_ = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return IdOk;
}

int TFileDialog::RunThrough(TModalHost& host) {
    return host.RunFileDialog(*this);
}
