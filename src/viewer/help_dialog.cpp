/*
 * Shows the key table in a modal Qt dialog whose caption, words and buttons come from a dialog
 * template. Execute puts the template's texts above the table and its buttons below, measures the
 * table and runs the dialog. The button pressed ends it with its control's id, which becomes the
 * result.
 */
#include "help_dialog.h"

#include <algorithm>

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "key_help.h"
#include "platform/dialog_template.h"
#include "platform/text_codec.h"
#include "platform/window.h"

namespace {

// The table belongs to parent and the items belong to the table, so nothing here is deleted by
// hand.
QTableWidget* KeyTable(QWidget* parent) {
    const std::span<const KeyHelp> keys = KeyHelpTable();
    auto* table = new QTableWidget(static_cast<int>(keys.size()), 3, parent);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Key or mouse"), QStringLiteral("Does"), QStringLiteral("Classic Keys")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    int row = 0;
    for (const KeyHelp& key : keys) {
        table->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(key.key)));
        table->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(key.does)));
        table->setItem(row, 2, new QTableWidgetItem(key.classic ? QString::fromUtf8(key.classic)
                                                                : QStringLiteral("the same")));
        ++row;
    }
    // The columns can be measured only once the items are in; Execute adds up these widths.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

int HelpDialog::Execute() {
    const auto words = LoadDialogTemplate(GetTemplateName());
    // Without its template the dialog is never shown, and the caller sees a cancel.
    if (!words) return IdCancel;
    QWidget* owner = GetParent() ? GetParent()->GetFrameWidget() : nullptr;
    // The dialog lives on the stack and takes its labels, table and buttons with it on return.
    QDialog dialog(owner);
    dialog.setWindowTitle(DecodeBytes(words->caption));
    auto* layout = new QVBoxLayout(&dialog);
    // The template's words, then the table, then its buttons.
    for (const TDialogControlTemplate& control : words->controls) {
        if (control.kind == TDialogControlTemplate::Kind::Text)
            layout->addWidget(new QLabel(DecodeBytes(control.text), &dialog));
    }
    QTableWidget* table = KeyTable(&dialog);
    layout->addWidget(table);
    for (const TDialogControlTemplate& control : words->controls) {
        if (control.kind != TDialogControlTemplate::Kind::Button) continue;
        auto* button = new QPushButton(DecodeBytes(control.text), &dialog);
        const int id = control.id;
        // The id is captured by value, as the loop's variables are gone when the click comes.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, id] { dialog.done(id); });
        button->setDefault(true);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    // Wide enough for every row without a sideways scroll where the screen allows.
    int width = table->verticalScrollBar()->sizeHint().width() + 4 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column) width += table->columnWidth(column);
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row) height += table->rowHeight(row);
    // The size is capped: a table of 1400 by 500 asks for 1100 by 500, and scrolling reaches the
    // rest.
    table->setMinimumSize(std::min(width, 1100), std::min(height, 640));
    // Escape and the frame's close give the cancel id, as every dialog's do.
    const int result = dialog.exec();
    // Rejected is 0 in Qt, so a button whose control id is 0 would count as a cancel too.
    return result == QDialog::Rejected ? IdCancel : result;
}
