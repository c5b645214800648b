// Going through a game more than one half-move at a time: to its start or its end, ten
// half-moves back or on, and by the mouse wheel over the board.
#include "kovarin.h"

namespace {

constexpr int HalfMovesPerPage = 10;

} // namespace

void TKovWindow::HandleHomeKeyMsg() {
    SetFocusChild(initialFocus_);
    cursor_.GoToFirst();
}

void TKovWindow::HandleEndKeyMsg() {
    SetFocusChild(initialFocus_);
    cursor_.GoToLast();
}

void TKovWindow::HandlePageUpKeyMsg() {
    SetFocusChild(initialFocus_);
    cursor_.MoveBy(-HalfMovesPerPage);
}

void TKovWindow::HandlePageDownKeyMsg() {
    SetFocusChild(initialFocus_);
    cursor_.MoveBy(HalfMovesPerPage);
}

void TKovWindow::WMMouseWheel(int notches, const TPoint& at) {
    if (!layout_.Board().Contains(at) || scanRunning_) return;
    // Turning the wheel towards oneself goes on through the game, as scrolling down a page.
    SetFocusChild(initialFocus_);
    cursor_.MoveBy(-notches);
}
