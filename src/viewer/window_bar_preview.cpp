// The bars while their thumbs are dragged: the move bar walks the board through the game as
// the thumb passes each half-move, as a viewer's scroll bars do; the game bar, whose games
// would each be read and replayed, names the game it would go to.
#include "game_label.h"
#include "kovarin.h"

void TKovWindow::PreviewBarsWhileDragged() {
    moveBar_->WhileDragged([this](int halfMove) {
        if (!scanRunning_ && cursor_.HasFile()) cursor_.GoToHalfMove(halfMove);
    });
    gameBar_->WhileDragged([this](int game) {
        if (!scanRunning_ && cursor_.HasFile())
            gameLabel_->SetText(GameLabelText(game, store_.GetGameCount()));
    });
}
