/*
 * Offers the board themes as a checkable submenu of View, reports the user's choice as a signal,
 * and passes on palette changes seen on the client widget.
 */
#include "board_looks.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "board_theme.h"

namespace {

// Titles are compared without their mnemonic mark, so "&View" matches. With no Games menu, before
// stays null and Qt appends the new menu at the end.
QMenu* ViewMenu(QMenuBar& bar) {
    QAction* before = nullptr;
    for (QAction* action : bar.actions()) {
        const QString title = action->text().remove('&');
        if (title == QStringLiteral("View") && action->menu()) return action->menu();
        if (!before && title == QStringLiteral("Games")) before = action;
    }
    auto* view = new QMenu(QStringLiteral("&View"), &bar);
    bar.insertMenu(before, view);
    return view;
}

} // namespace

BoardLooks::BoardLooks(QMainWindow& frame, QWidget& client, const BoardTheme& current)
    : QObject(&frame) {
    QMenu* themes = ViewMenu(*frame.menuBar())->addMenu(QStringLiteral("&Board Theme"));
    auto* group = new QActionGroup(this);
    for (const BoardTheme& theme : BoardThemes()) {
        QAction* item = themes->addAction(QString::fromUtf8(theme.name));
        item->setCheckable(true);
        group->addAction(item);
        items_.push_back(item);
        // Uses triggered, which setChecked doesn't emit, so Show can tick an item without
        // announcing a choice. The captured reference needs the themes to stay at fixed addresses.
        connect(item, &QAction::triggered, this, [this, &theme] { emit ThemeChosen(&theme); });
    }
    Show(current);
    client.installEventFilter(this);
}

void BoardLooks::Show(const BoardTheme& theme) {
    if (QAction* item = ItemFor(theme)) item->setChecked(true);
}

// Finds a theme by address, not by name; items_ has the order of BoardThemes().
QAction* BoardLooks::ItemFor(const BoardTheme& theme) const {
    const auto themes = BoardThemes();
    for (size_t i = 0; i < themes.size(); ++i) {
        if (&themes[i] == &theme) return items_[i];
    }
    return nullptr;
}

bool BoardLooks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PaletteChange) emit PaletteChanged();
    return QObject::eventFilter(watched, event);
}
