// Choosing a game by its number.
#include <string>

#include "kovarin.h"
#include "platform/dialog.h"

// The dialog starts at the game bar's current position, and cancelling it changes nothing.
void TKovWindow::CMGoToGame() {
    if (KeptMove == -1) return;
    const int count = DataMan.GetGameCount();
    int game = GameBar->GetPosition();
    TNumberDialog dialog(this, "Go to Game",
                         "Game number (1 to " + std::to_string(count) + "):", 1, count, game);
    if (ExecDialog(dialog) == IdOk) ShowGame(game);
}

// Calls the bar's handler itself, so the game changes just as when the user moves the bar.
void TKovWindow::ShowGame(int game) {
    if (KeptMove == -1) return;
    GameBar->SetPosition(game);
    HandleGameBarMsg();
}
