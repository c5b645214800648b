// Choosing a game: by its number, or from the game list.
#include <string>

#include <QRect>

#include "game_list_window.h"
#include "kovarin.h"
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

void TKovWindow::CMGameList() {
    if (!gameList_) {
        gameList_ = std::make_unique<GameListWindow>(GetFrameWidget(), store_,
                                                     [this](int game) { ShowGame(game); });
    }
    const TRect board = layout_.Board();
    gameList_->Open(cursor_.Game(), QRect(board.left, board.top, board.Width(), board.Height()));
}

void TKovWindow::ShowGame(int game) {
    if (!cursor_.HasFile()) return;
    ReleaseControlFocus();
    cursor_.GoToGame(game);
}
