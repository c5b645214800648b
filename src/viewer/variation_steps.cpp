// Stepping into the variations of the game score: a click on a variation's move shows the
// position after it, Escape goes back to the main line (Up and Down follow the variation), or
// closes the offer of variations that Right opened.
#include "kovarin.h"

void TKovWindow::ShowVariationPlace(LinePlace place) {
    ReleaseControlFocus();
    cursor_.ShowPlace(place);
}

void TKovWindow::HandleEscapeKeyMsg() {
    if (!cursor_.InVariation() && !cursor_.Choice().IsOpen()) return;
    PressNavigation(NavigationKey::Escape);
}
