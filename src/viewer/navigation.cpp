// The commands that move through the open file, from the bars, the keys and the buttons: each
// one operation of the game cursor, which the window's views then follow; the keys as the
// way of keys chosen has them.
#include "kovarin.h"

void TKovWindow::HandleMoveBarMsg() {
    ReleaseControlFocus();
    cursor_.GoToHalfMove(moveBar_->GetPosition());
}

void TKovWindow::HandleGameBarMsg() {
    ReleaseControlFocus();
    cursor_.GoToGame(gameBar_->GetPosition());
}

void TKovWindow::HandleNextGameMsg() {
    cursor_.NextGame();
}

void TKovWindow::HandleReverseMsg() {
    cursor_.Turn();
}

void TKovWindow::HandleUpKeyMsg() {
    PressNavigation(NavigationKey::Up);
}

void TKovWindow::HandleDownKeyMsg() {
    PressNavigation(NavigationKey::Down);
}

void TKovWindow::HandleLeftKeyMsg() {
    PressNavigation(NavigationKey::Left);
}

void TKovWindow::HandleRightKeyMsg() {
    PressNavigation(NavigationKey::Right);
}

void TKovWindow::HandleEnterKeyMsg() {
    PressNavigation(NavigationKey::Enter);
}

void TKovWindow::HandleReverseKeyMsg() {
    HandleReverseMsg();
}

void TKovWindow::HandleTopKeyMsg() {
    SetFocusChild(initialFocus_);
    cursor_.GoToOpeningMove();
}
