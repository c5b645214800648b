// The commands that move through the open file, from the bars, the keys and the buttons: each
// one operation of the game cursor, which the window's views then follow.
#include "kovarin.h"

void TKovWindow::HandleMoveBarMsg() {
    ReleaseControlFocus();
    cursor_.GoToHalfMove(MoveBar->GetPosition());
}

void TKovWindow::HandleGameBarMsg() {
    ReleaseControlFocus();
    cursor_.GoToGame(GameBar->GetPosition());
}

void TKovWindow::HandleNextGameMsg() {
    cursor_.NextGame();
}

void TKovWindow::HandleReverseMsg() {
    cursor_.Turn();
}

void TKovWindow::HandleUpKeyMsg() {
    SetFocusChild(InitialFocus);
    cursor_.StepBack();
}

void TKovWindow::HandleDownKeyMsg() {
    SetFocusChild(InitialFocus);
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
    SetFocusChild(InitialFocus);
    cursor_.GoToOpeningMove();
}
