#include "window_tree.h"

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QStyle>

#include "command_ids.h"
#include "kovarin.h"
#include "opening_tree_pane.h"
#include "window_moves.h"

namespace {

// Enough for the moves' columns with a short bar.
constexpr int LeastWidth = 420;

QString Tr(const char* text) {
    return QCoreApplication::translate("WindowTree", text);
}

} // namespace

WindowTree::WindowTree(TKovWindow& window, GameCursor& cursor)
    : window_(window), cursor_(cursor), pane_(std::make_unique<OpeningTreePane>()) {
    auto* frame = qobject_cast<QMainWindow*>(window_.GetFrameWidget());
    frame->addDockWidget(Qt::RightDockWidgetArea, pane_.get());
    pane_->hide();
    cursor_.AddObserver(*this);
    window_.Responses.OnCommand(OpeningTreeCommand, [this] { ShowOrHide(); });
    // The dock's own close button hides it too.
    QObject::connect(pane_->toggleViewAction(), &QAction::toggled, pane_.get(),
                     [this](bool shown) { ShowCheckMark(shown); });
    // While hidden it is not told of every step: a tree of a big file takes a moment.
    QObject::connect(pane_.get(), &QDockWidget::visibilityChanged, pane_.get(), [this](bool shown) {
        if (shown) ShowCursorPosition();
    });
    // The step rebuilds the pane's list of moves: not inside the list's own click.
    QObject::connect(pane_.get(), &OpeningTreePane::MoveChosen, pane_.get(),
                     [this](const QString& san, const LegalMove& move) {
                         QMetaObject::invokeMethod(
                             pane_.get(), [this, san, move] { Play(san, move); },
                             Qt::QueuedConnection);
                     });
}

WindowTree::~WindowTree() {
    cursor_.RemoveObserver(*this);
}

void WindowTree::StoreChanging() {
    pane_->ForgetStore();
    indexPending_ = true;
}

void WindowTree::ShowOrHide() {
    const bool show = pane_->isHidden();
    pane_->setVisible(show);
    ShowCheckMark(show);
    if (show && !sized_) {
        // The first time, it takes the room that the board and the score leave, or else what
        // they can give up, down to their smallest layout (the frame's least width); later it
        // keeps the width the user gave it.
        sized_ = true;
        auto* frame = qobject_cast<QMainWindow*>(window_.GetFrameWidget());
        const int beside =
            frame->width() -
            frame->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, frame);
        const int room = beside - window_.Layout().controls.window.cx;
        const int most = beside - frame->minimumWidth();
        frame->resizeDocks({pane_.get()}, {std::min(std::max(room, LeastWidth), most)},
                           Qt::Horizontal);
    }
}

void WindowTree::MenuMade() {
    ShowCheckMark(!pane_->isHidden());
}

void WindowTree::ShowCheckMark(bool shown) {
    if (QAction* item = window_.MenuAction(OpeningTreeCommand)) {
        item->setCheckable(true);
        item->setChecked(shown);
    }
}

void WindowTree::CursorChanged(CursorChange what) {
    if (indexPending_ && cursor_.HasFile()) {
        indexPending_ = false;
        pane_->SetStore(&window_.Store());
    }
    if ((Touches(what, CursorChange::Game) || Touches(what, CursorChange::Position)) &&
        pane_->isVisible())
        ShowCursorPosition();
}

void WindowTree::ShowCursorPosition() {
    // A game of another variant, or of a set-up that cannot be read, is not replayed: the
    // board's start position is none of its own.
    const GameStart& start = cursor_.Replay().GetStart();
    if (!cursor_.HasFile() || !start.Playable()) return pane_->ShowNoPosition();
    pane_->ShowPosition(cursor_.ShownPosition(), start.chess960);
}

void WindowTree::Play(const QString& san, const LegalMove& move) {
    // Where the game, or a line of it, goes on with the move the board follows it; elsewhere
    // the move becomes a line of one's own.
    if (window_.Moves().Play(move)) return;
    const QString numbered = QString::number(cursor_.ShownMoveNumber()) +
                             (cursor_.ShownPosition().tomove == 2 ? "..." : ". ") + san;
    pane_->ShowNote(Tr("%1 cannot be played in this game.").arg(numbered));
}
