// Choosing a game: by its number, or from the game list.
#include <algorithm>
#include <string>

#include <QMainWindow>
#include <QWidget>

#include "game_list_window.h"
#include "window_tree.h"
#include "kovarin.h"
#include "opening_tree_pane.h"
#include "platform/dialog.h"
#include "platform/numbers.h"

void TKovWindow::CMGoToGame() {
    if (!cursor_.HasFile()) return;
    const int count = store_.GetGameCount();
    int game = cursor_.Game();
    TNumberDialog dialog(this, "Go to Game", "Game number (1 to " + GroupedNumber(count) + "):", 1,
                         count, game);
    if (ExecDialog(dialog) == IdOk) ShowGame(game);
}

namespace {

// The least width of the list's column: its search field and the first columns.
constexpr int ListLeastWidth = 420;

} // namespace

void TKovWindow::CMGameList() {
    if (!gameList_) {
        // A game chosen there opens at its start, or where it reaches the position searched.
        auto* frame = static_cast<QMainWindow*>(GetFrameWidget());
        gameList_ =
            std::make_unique<GameListWindow>(frame, store_, [this](int game, int halfMove) {
                if (!cursor_.HasFile()) return;
                ReleaseControlFocus();
                cursor_.GoToGameStart(game);
                if (halfMove >= 0) cursor_.GoToHalfMove(halfMove);
            });
        // The opening tree's index answers the list's position search.
        OpeningTreePane& tree = tree_->Pane();
        gameList_->SeekPositions(&tree.Index(), [this] { return cursor_.ShownPosition(); });
        QObject::connect(&tree, &OpeningTreePane::IndexReady, gameList_.get(),
                         [this] { gameList_->PositionIndexChanged(); });
    }
    gameList_->Open(cursor_.Game(), RightColumnWidth(ListLeastWidth));
}

int TKovWindow::RightColumnWidth(int least) {
    // A pane never squeezes the client area below the smallest layout.
    const TSize smallest = LeastScreen();
    GetClientWidget()->setMinimumWidth(
        WindowSizeFor(LayoutWidth(smallest.cx, smallest.cy), smallest.cy).cx);
    // The room the layout leaves right of the controls, where there is some.
    const int spare = GetClientSize().cx - layout_.controls.window.cx;
    return std::max(spare, least);
}

void TKovWindow::ShowGame(int game) {
    if (!cursor_.HasFile()) return;
    ReleaseControlFocus();
    cursor_.GoToGame(game);
}
