// The commands that move through the open file, from the bars, the keys and the buttons: each
// one operation of the game cursor, which the window's views then follow.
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
    SetFocusChild(initialFocus_);
    cursor_.StepBack();
}

void TKovWindow::HandleDownKeyMsg() {
    SetFocusChild(initialFocus_);
    cursor_.StepOn();
}

void TKovWindow::HandleLeftKeyMsg() {
    cursor_.MoveGameBy(-1);
}

void TKovWindow::HandleRightKeyMsg() {
    cursor_.MoveGameBy(1);
}

void TKovWindow::HandleEnterKeyMsg() {
    HandleNextGameMsg();
}

void TKovWindow::HandleReverseKeyMsg() {
    HandleReverseMsg();
}

void TKovWindow::HandleTopKeyMsg() {
    SetFocusChild(initialFocus_);
    cursor_.GoToOpeningMove();
}
