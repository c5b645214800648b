/*
 * Maps cursor, clipboard, screen and focus calls onto Qt's application-wide state. A control is
 * recognised by a property on its widget, which holds a pointer back to it.
 */
#include "platform/system.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScreen>
#include <QWidget>

#include "platform/controls.h"
#include "platform/qt_app.h"
#include "platform/text_codec.h"

void SetCursor(TCursor cursor) {
    EnsureQtApplication();
    if (cursor == TCursor::Hourglass) {
        // Override cursors form a stack. Pushing only onto an empty one keeps repeated Hourglass
        // calls from piling up, and the loop below empties it whatever its depth.
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

TCursor GetCursor() {
    EnsureQtApplication();
    // Any override cursor counts as Hourglass, even one set directly through Qt.
    return QApplication::overrideCursor() ? TCursor::Hourglass : TCursor::Arrow;
}

bool SetClipboardText(std::string_view text) {
    QClipboard* clipboard = EnsureQtApplication().clipboard();
    if (!clipboard) return false;
    clipboard->setText(DecodeBytes(text));
    return true;
}

std::optional<std::string> GetClipboardText() {
    QClipboard* clipboard = EnsureQtApplication().clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText()) return std::nullopt;
    return EncodeUtf8(data->text());
}

TSize GetScreenSize() {
    EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

void SetFocus(TControl* control) {
    if (control) {
        control->SetFocus();
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return;
    // The window's client area takes the focus, so that keys still reach the window.
    if (auto* client = focused->window()->findChild<QWidget*>(QStringLiteral("tolvar-client"))) {
        client->setFocus(Qt::OtherFocusReason);
    } else {
        focused->clearFocus();
    }
}

TControl* GetFocus() {
    QWidget* focused = QApplication::focusWidget();
    // A control's inner widgets (the text area of an edit) count as the control.
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        // A widget without the property gives a null pointer, and the climb goes on to its parent.
        // The cast back is right only if the pointer was a TControl* when it was stored as void*.
        if (void* control = w->property("tolvarControl").value<void*>()) {
            return static_cast<TControl*>(control);
        }
    }
    return nullptr;
}
