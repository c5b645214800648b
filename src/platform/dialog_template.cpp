/*
 * Turns the JSON of a dialog resource into a checked template, and a template into a Qt dialog
 * with its child widgets. LoadDialogTemplate finds the resource, has it parsed and reports a
 * failure; the parsing functions return nothing on the first fault and describe it in the error
 * string passed down to them. BuildDialog then scales the template's dialog units to pixels by the
 * dialog's font. Whichever button is clicked, its id becomes the result of running the dialog.
 */
#include "platform/dialog_template.h"

#include <QApplication>
#include <QFontMetrics>
#include <QJsonArray>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "platform/dialog_ids.h"
#include "platform/qt_app.h"
#include "platform/qt_images.h"
#include "platform/resource_json.h"
#include "platform/resource_store.h"
#include "platform/resources.h"
#include "platform/text_codec.h"

namespace {

// All four fields must be JSON numbers. Qt's toInt gives 0 for a number with a fraction, so a
// width of 10.5 is refused as not positive, while an x of 10.5 becomes 0.
std::optional<TRect> unitsOf(const QJsonObject& object, std::string& error) {
    for (const char* field : {"x", "y", "width", "height"}) {
        if (!object.value(field).isDouble()) {
            error = std::string("missing ") + field;
            return std::nullopt;
        }
    }
    const int x = object.value("x").toInt(), y = object.value("y").toInt();
    const int w = object.value("width").toInt(), h = object.value("height").toInt();
    if (w <= 0 || h <= 0) {
        error = "width and height must be positive";
        return std::nullopt;
    }
    return TRect(x, y, x + w, y + h);
}

std::optional<TDialogControlTemplate> parseControl(const QJsonObject& object, std::string& error) {
    TDialogControlTemplate control;
    const QString kind = object.value("kind").toString();
    if (kind == "button") {
        control.kind = TDialogControlTemplate::Kind::Button;
    } else if (kind == "icon") {
        control.kind = TDialogControlTemplate::Kind::Icon;
    } else if (kind == "text") {
        control.kind = TDialogControlTemplate::Kind::Text;
    } else {
        error = "unknown control kind \"" + kind.toStdString() + "\"";
        return std::nullopt;
    }
    // A missing alignment counts as left, but an unknown word is an error. A missing kind, by
    // contrast, is refused.
    const QString align = object.value("align").toString("left");
    if (align == "center") {
        control.align = TDialogControlTemplate::Align::Center;
    } else if (align == "right") {
        control.align = TDialogControlTemplate::Align::Right;
    } else if (align != "left") {
        error = "unknown alignment \"" + align.toStdString() + "\"";
        return std::nullopt;
    }
    // -1 stands for a missing id. Only buttons must have one, since it becomes the dialog's
    // result; 0 is accepted.
    control.id = object.value("id").toInt(-1);
    if (control.kind == TDialogControlTemplate::Kind::Button && control.id < 0) {
        error = "a button needs an id";
        return std::nullopt;
    }
    // For an icon this is the name of the icon resource, not text to show.
    control.text = object.value("text").toString().toStdString();
    control.framed = object.value("framed").toBool();
    control.tabStop = object.value("tabstop").toBool();
    auto units = unitsOf(object, error);
    if (!units) return std::nullopt;
    control.units = *units;
    return control;
}

Qt::Alignment alignmentOf(TDialogControlTemplate::Align align) {
    switch (align) {
    case TDialogControlTemplate::Align::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case TDialogControlTemplate::Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case TDialogControlTemplate::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Passes width and height rather than corners, because QRect counts its right and bottom edges as
// inside and TRect does not.
QRect toQRect(const TRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

class TemplateDialog : public QDialog {
  public:
    using QDialog::QDialog;
    // Qt calls this for Escape and for closing the window. Its own version would end with 0, which
    // is none of the dialog ids.
    void reject() override { done(IdCancel); }
};

} // namespace

std::optional<TDialogTemplate> ParseDialogTemplate(const QByteArray& json, std::string& error) {
    auto root = ParseJsonObject(json, error);
    if (!root) return std::nullopt;
    TDialogTemplate parsed;
    parsed.caption = root->value("caption").toString().toStdString();
    auto units = unitsOf(*root, error);
    if (!units) return std::nullopt;
    parsed.units = *units;
    parsed.sizable = root->value("sizable").toBool();
    // A missing list gives a dialog without controls. One bad control rejects the whole template,
    // and an entry that is not an object fails for its empty kind.
    for (const QJsonValue& value : root->value("controls").toArray()) {
        auto control = parseControl(value.toObject(), error);
        if (!control) return std::nullopt;
        parsed.controls.push_back(std::move(*control));
    }
    return parsed;
}

std::optional<TDialogTemplate> LoadDialogTemplate(std::string_view name) {
    std::string error;
    auto json = FindResource("dialog", name, error);
    auto parsed = json ? ParseDialogTemplate(*json, error) : std::nullopt;
    // One report serves both a resource that was not found and one that did not parse.
    if (!parsed) ReportResourceError(name, error);
    return parsed;
}

TDialogUnits DialogUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the width per letter pair, rounding up: a total of 390 gives 15 per pair and (15 + 1)
    // / 2 = 8 pixels per letter.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

std::unique_ptr<QDialog> BuildDialog(const TDialogTemplate& dialogTemplate, QWidget* ownerClient) {
    EnsureQtApplication();
    // The owner's top-level window becomes the Qt parent, and Qt deletes children with their
    // parent. The returned pointer must therefore be released before that window goes away.
    auto dialog = std::make_unique<TemplateDialog>(ownerClient ? ownerClient->window() : nullptr);
    dialog->setWindowTitle(DecodeBytes(dialogTemplate.caption));
    // Measured on the dialog's own font, so that the layout grows with the text it has to hold.
    const TDialogUnits units = DialogUnitsOf(dialog->font());
    const TRect frame = units.ToPixels(dialogTemplate.units);
    if (dialogTemplate.sizable) {
        // Controls get fixed places below and no layout, so resizing the dialog does not move or
        // stretch them.
        dialog->resize(frame.Width(), frame.Height());
    } else {
        dialog->setFixedSize(frame.Width(), frame.Height());
    }
    // The template's position is relative to the owner's client area, but a top-level window is
    // moved in screen coordinates. Without an owner no position is set.
    if (ownerClient) dialog->move(ownerClient->mapToGlobal(QPoint(frame.left, frame.top)));
    for (const TDialogControlTemplate& control : dialogTemplate.controls) {
        const QRect place = toQRect(units.ToPixels(control.units));
        const QString text = DecodeDisplayText(control.text);
        switch (control.kind) {
        case TDialogControlTemplate::Kind::Button: {
            // The dialog is the parent of every control and deletes them, so the plain new needs
            // no matching delete.
            auto* button = new QPushButton(text, dialog.get());
            button->setGeometry(place);
            // Without a tab stop the Tab key passes the button by, though a click still focuses
            // it.
            button->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            const int id = control.id;
            // The id is captured by value because the template may be gone by the time of the
            // click. done(id) closes the dialog and makes exec return the id.
            QObject::connect(button, &QPushButton::clicked, dialog.get(),
                             [d = dialog.get(), id] { d->done(id); });
            break;
        }
        case TDialogControlTemplate::Kind::Icon: {
            auto* label = new QLabel(dialog.get());
            // Has to come before the geometry is set, since the size hint follows the pixmap. If
            // the icon cannot be loaded, the label stays empty and the dialog still opens.
            if (auto icon = LoadIcon(control.text))
                label->setPixmap(QPixmap::fromImage(ToQImage(*icon)));
            // An icon is shown at its own size, whatever room the template gives.
            label->setGeometry(QRect(place.topLeft(), label->sizeHint()));
            break;
        }
        case TDialogControlTemplate::Kind::Text: {
            auto* label = new QLabel(dialog.get());
            // By default a label guesses whether its text is rich text; this shows any tags in it
            // literally.
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            label->setWordWrap(true);
            label->setAlignment(alignmentOf(control.align));
            if (control.framed) label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setGeometry(place);
            break;
        }
        }
    }
    return dialog;
}
