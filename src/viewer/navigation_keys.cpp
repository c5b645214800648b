/*
 * Turns a navigation key into commands of the game cursor and keeps no state of its own. The mode
 * picks between two tables of keys. Today's first asks whether the cursor's choice of moves is
 * open and, if so, hands the key to a third table, so the same key can act differently from one
 * press to the next.
 */
#include "navigation_keys.h"

#include "game_cursor.h"

namespace {

// Doesn't ask whether a choice is open: Up and Down step the moves in either case.
void PressClassic(GameCursor& cursor, NavigationKey key) {
    switch (key) {
    case NavigationKey::Up:
        return cursor.StepBack();
    case NavigationKey::Down:
        return cursor.StepOn();
    case NavigationKey::Left:
        return cursor.MoveGameBy(-1);
    case NavigationKey::Right:
        return cursor.MoveGameBy(1);
    case NavigationKey::Enter:
        return cursor.NextGame();
    case NavigationKey::Escape:
        return cursor.BackToMainLine();
    case NavigationKey::ControlUp:
    case NavigationKey::ControlDown:
        // The classic keys knew no Control.
        return;
    }
}

// While the moves on are offered, the keys choose among them.
void PressInChoice(GameCursor& cursor, NavigationKey key) {
    switch (key) {
    case NavigationKey::Up:
        return cursor.MoveChoice(-1);
    case NavigationKey::Down:
        return cursor.MoveChoice(1);
    case NavigationKey::Right:
    case NavigationKey::Enter:
        return cursor.FollowChoice();
    case NavigationKey::Escape:
        return cursor.CloseChoice();
    case NavigationKey::Left:
        return cursor.StepBack();
    // With the bare arrows busy in the list, Control with Up or Down is what changes the game
    // here.
    case NavigationKey::ControlUp:
        return cursor.MoveGameBy(-1);
    case NavigationKey::ControlDown:
        return cursor.MoveGameBy(1);
    }
}

void PressToday(GameCursor& cursor, NavigationKey key) {
    // Comes before the switch because the open choice gives the keys other meanings: Down moves
    // the choice by one while it is open, but steps on once it is closed.
    if (cursor.Choice().IsOpen()) return PressInChoice(cursor, key);
    switch (key) {
    case NavigationKey::Up:
    case NavigationKey::Left:
        return cursor.StepBack();
    case NavigationKey::Down:
        return cursor.StepOn();
    case NavigationKey::Right:
        // StepOn runs only when OpenChoice returns false, so one press either opens the choice or
        // makes the step, not both.
        if (!cursor.OpenChoice()) cursor.StepOn();
        return;
    case NavigationKey::Enter:
        return cursor.NextGame();
    case NavigationKey::Escape:
        return cursor.BackToMainLine();
    case NavigationKey::ControlUp:
        return cursor.MoveGameBy(-1);
    case NavigationKey::ControlDown:
        return cursor.MoveGameBy(1);
    }
}

} // namespace

void PressNavigationKey(GameCursor& cursor, NavigationKey key, KeyMode mode) {
    if (mode == KeyMode::Classic) return PressClassic(cursor, key);
    PressToday(cursor, key);
}
