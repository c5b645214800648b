// The commands that move through the open file, from the bars, the keys and the buttons: each
// one operation of the game cursor, which the window's views then follow; the keys as the
// way of keys chosen has them.
#include "kovarin.h"

#include "command_ids.h"
#include "variation_chooser.h"
#include "window_preferences.h"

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

void TKovWindow::MakeKeysAndPreferences() {
    preferences_ = std::make_unique<WindowPreferences>(*this);
    chooser_ = std::make_unique<VariationChooser>(*gameText_->GetWidget(), cursor_);
    QObject::connect(preferences_.get(), &WindowPreferences::TextFontChanged, chooser_.get(),
                     &QWidget::setFont);
    // The classic keys offer no variations.
    QObject::connect(preferences_.get(), &WindowPreferences::KeysChanged, chooser_.get(),
                     [this] { cursor_.CloseChoice(); });
    Responses.OnCommand(ControlUpKeyCommand, [this] { PressNavigation(NavigationKey::ControlUp); });
    Responses.OnCommand(ControlDownKeyCommand,
                        [this] { PressNavigation(NavigationKey::ControlDown); });
}

void TKovWindow::PressNavigation(NavigationKey key) {
    SetFocusChild(initialFocus_);
    PressNavigationKey(cursor_, key, preferences_->Keys());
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
