#include "platform/dialog.h"

#include <algorithm>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>

#include "platform/dialog_template.h"
#include "platform/numbers.h"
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

// Icons and type names from a file's name and kind alone. Guessing a type from the contents
// reads every file listed, and reading a special file, such as one under /proc or a pipe,
// can block the dialog for good.
class NameOnlyIconProvider : public QFileIconProvider {
  public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
    }
};

// The number in text, when it is one from min to max.
std::optional<int> numberIn(const QString& text, int min, int max) {
    bool ok = false;
    // With or without commas, as the program writes counts.
    const int number = QLocale(QLocale::English).toInt(text.trimmed(), &ok);
    if (!ok || number < min || number > max) return std::nullopt;
    return number;
}

// The number is typed as text and checked when OK is pressed: a spin box drops a digit it
// cannot take, so that "99" of 1 to 47 became 9, a number never typed.
class NumberInput : public QInputDialog {
  public:
    NumberInput(QWidget* owner, const QString& prompt, int min, int max)
        : QInputDialog(owner), prompt_(prompt), min_(min), max_(max) {
        setInputMode(TextInput);
        setLabelText(prompt_);
    }

    void done(int result) override {
        if (result != Accepted || numberIn(textValue(), min_, max_)) return QInputDialog::done(result);
        const QString typed = textValue().trimmed();
        const QString range = QStringLiteral("a number from %1 to %2.")
                                  .arg(QString::fromStdString(GroupedNumber(min_)),
                                       QString::fromStdString(GroupedNumber(max_)));
        setLabelText(prompt_ + QStringLiteral("\n\n") +
                     (typed.isEmpty() ? QStringLiteral("Type ") + range
                                      : QStringLiteral("\"%1\" is not ").arg(typed) + range));
        if (auto* edit = findChild<QLineEdit*>()) {
            edit->selectAll();
            edit->setFocus();
        }
    }

  private:
    QString prompt_;
    int min_;
    int max_;
};

} // namespace

TDialog::TDialog(TWindow* parent, std::string_view templateName)
    : parent_(parent), templateName_(templateName) {}

int TDialog::Execute() {
    auto dialogTemplate = LoadDialogTemplate(templateName_);
    if (!dialogTemplate) return IdCancel;
    auto dialog = BuildDialog(*dialogTemplate, clientOf(parent_));
    return dialog->exec();
}

TNumberDialog::TNumberDialog(TWindow* parent, std::string_view caption, std::string_view prompt,
                             int min, int max, int& number)
    : TDialog(parent, caption), caption_(caption), prompt_(prompt), min_(min), max_(max),
      number_(number) {}

int TNumberDialog::Execute() {
    EnsureQtApplication();
    QWidget* owner = clientOf(GetParent()) ? clientOf(GetParent())->window() : nullptr;
    NumberInput dialog(owner, DecodeBytes(prompt_), min_, max_);
    dialog.setWindowTitle(DecodeBytes(caption_));
    dialog.setTextValue(QString::number(std::clamp(number_, min_, max_)));
    if (dialog.exec() != QDialog::Accepted) return IdCancel;
    number_ = *numberIn(dialog.textValue(), min_, max_);
    return IdOk;
}

bool TNumberDialog::Enter(std::string_view text) {
    const std::optional<int> typed = numberIn(DecodeBytes(text), min_, max_);
    if (!typed) return false;
    number_ = *typed;
    return true;
}

TFileDialog::TFileDialog(TWindow* parent, TFileDialogKind kind, std::string& path,
                         std::string startFolder)
    : TDialog(parent, std::to_string(int(kind))), kind_(kind), path_(path),
      startFolder_(std::move(startFolder)) {}

int TFileDialog::Execute() {
    EnsureQtApplication();
    const bool open = kind_ == TFileDialogKind::Open;
    QFileDialog dialog(clientOf(GetParent()) ? clientOf(GetParent())->window() : nullptr,
                       open ? QStringLiteral("File Open") : QStringLiteral("File Save As"));
    // The system's own dialog may guess file types from their contents; this one does not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The program asks before it replaces a file, in words of its own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString startPath = QFile::decodeName(QByteArray::fromStdString(path_));
    const QFileInfo start =
        startFolder_.empty() || QFileInfo(startPath).isAbsolute()
            ? QFileInfo(startPath)
            : QFileInfo(QDir(QFile::decodeName(QByteArray::fromStdString(startFolder_))),
                        startPath);
    const QString name = start.fileName();
    dialog.setDirectory(start.dir());
    if (name.contains('*') || name.contains('?')) {
        QString patterns = anyCase(name);
        // The program reads the files compressed too, so the filter shows them beside the rest.
        if (open) {
            for (const char* suffix : {".gz", ".zst", ".bz2", ".xz"})
                patterns += " " + anyCase(name + suffix);
        }
        dialog.setNameFilters({name + " (" + patterns + ")", QStringLiteral("All files (*)")});
    } else {
        dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IdCancel;
    path_ = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return IdOk;
}
