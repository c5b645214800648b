#include "window_beside.h"

#include <algorithm>

#include <QMainWindow>
#include <QWidget>

namespace {

// Below the main window's controls, room for a few rows at least.
constexpr int LeastHeight = 180;
constexpr int Gap = 4;

// The owner's board, bars, labels, buttons and tags in screen coordinates: the board and
// every control that starts above the board's bottom edge. The score's caption and pane
// start below it and may be covered.
QRect ControlsOf(const QWidget& owner, const QRect& board) {
    const auto* frame = qobject_cast<const QMainWindow*>(&owner);
    const QWidget* client = frame && frame->centralWidget() ? frame->centralWidget() : &owner;
    const int boardBottom = board.y() + board.height();
    QRect controls(0, 0, board.x() + board.width(), boardBottom);
    for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden() || child->y() >= boardBottom) continue;
        controls |= child->geometry();
    }
    return QRect(client->mapToGlobal(controls.topLeft()), controls.size());
}

} // namespace

QMargins FrameMargins(const QWidget& owner) {
    return QMargins(owner.geometry().left() - owner.frameGeometry().left(),
                    owner.geometry().top() - owner.frameGeometry().top(),
                    owner.frameGeometry().right() - owner.geometry().right(),
                    owner.frameGeometry().bottom() - owner.geometry().bottom());
}

QRect FrameBeside(const QWidget& owner, const QRect& screen, const QRect& board, int wantedWidth) {
    const QRect controls = ControlsOf(owner, board);
    const QRect right(
        QPoint(controls.right() + 1 + Gap, owner.geometry().top()),
        QPoint(screen.right(), std::min(screen.bottom(), owner.frameGeometry().bottom())));
    const QRect below(
        QPoint(std::max(screen.left(), owner.frameGeometry().left()), controls.bottom() + 1 + Gap),
        screen.bottomRight());
    const QRect* place = &right;
    if (right.width() < wantedWidth) {
        const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        place = below.height() >= LeastHeight || area(below) > area(right) ? &below : &right;
    }
    return QRect(place->topLeft(),
                 QSize(std::min(place->width(), wantedWidth + 200), place->height()));
}
