// The window's part of the keys and the settings: the way of keys chosen, which the moving keys
// follow, the text size, and the list that offers the variations by the score.
#include "command_ids.h"
#include "kovarin.h"
#include "score_pane.h"
#include "score_view.h"
#include "variation_chooser.h"
#include "window_preferences.h"

void TKovWindow::MakeKeysAndPreferences() {
    preferences_ = std::make_unique<WindowPreferences>(*this);
    chooser_ = std::make_unique<VariationChooser>(
        Score().View(), *scorePane_->GetWidget()->parentWidget(), cursor_);
    QObject::connect(preferences_.get(), &WindowPreferences::TextFontChanged, chooser_.get(),
                     &QWidget::setFont);
    // The labels take the room their text needs.
    QObject::connect(preferences_.get(), &WindowPreferences::TextFontChanged, chooser_.get(),
                     [this] { WMSize(); });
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
