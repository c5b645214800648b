/*
 * Docks panes in the main window's right column, growing its frame for them where it can, and
 * stops the keys they leave unhandled.
 */
#include "dock_beside.h"

#include <algorithm>

#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>

#include "platform/application.h"

void MakeRightColumnPane(QDockWidget& pane) {
    pane.setFeatures(QDockWidget::DockWidgetClosable);
    pane.setAllowedAreas(Qt::RightDockWidgetArea);
    KeepOwnKeys(pane);
}

void DockBeside(QMainWindow& owner, QDockWidget& pane, int width) {
    if (owner.dockWidgetArea(&pane) == Qt::NoDockWidgetArea)
        owner.addDockWidget(Qt::RightDockWidgetArea, &pane);
    pane.show();
    const bool filling = owner.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!filling && owner.screen()) {
        const int room = owner.screen()->availableGeometry().right() - owner.frameGeometry().right();
        // A frame reaching past the screen gives a negative room, clamped to 0. With 320 free and
        // width 420 the frame grows by 320 and the client area yields 100.
        const int grow = std::clamp(room, 0, width);
        if (grow > 0) owner.resize(owner.width() + grow, owner.height());
    }
    owner.resizeDocks({&pane}, {width}, Qt::Horizontal);
}

void KeepKeyOrHide(QDockWidget& pane, QKeyEvent* event) {
    // Accepted before the test, so keys other than Escape stop here too.
    event->accept();
    if (event->key() != Qt::Key_Escape) return;
    pane.hide();
    if (auto* owner = qobject_cast<QMainWindow*>(pane.parentWidget()); owner && owner->centralWidget())
        owner->centralWidget()->setFocus(Qt::OtherFocusReason);
}
