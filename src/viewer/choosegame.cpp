// Choosing a game: by its number, or from the game list.
#include <string>

#include "game_list_window.h"
#include "kovarin.h"
#include "platform/dialog.h"
#include "platform/numbers.h"

void TKovWindow::CMGoToGame() {
    if (KeptMove == -1) return;
    const int count = DataMan.GetGameCount();
    int game = GameBar->GetPosition();
    TNumberDialog dialog(this, "Go to Game", "Game number (1 to " + GroupedNumber(count) + "):", 1,
                         count, game);
    if (ExecDialog(dialog) == IdOk) ShowGame(game);
}

void TKovWindow::CMGameList() {
    // The window is built on first use and kept; later calls only open it again at the current
    // game.
    if (!GameList) {
        GameList = std::make_unique<GameListWindow>(GetFrameWidget(), DataMan,
                                                    [this](int game) { ShowGame(game); });
    }
    GameList->Open(GameBar->GetPosition());
}

void TKovWindow::ShowGame(int game) {
    // Checked here too, because the game list's callback arrives without passing through
    // CMGoToGame.
    if (KeptMove == -1) return;
    // The bar has to move first: HandleGameBarMsg is given no game number.
    GameBar->SetPosition(game);
    HandleGameBarMsg();
}
