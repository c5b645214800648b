// What the keys that move through a file do, in either of the two ways of keys: today's, as
// in most viewers (Left and Right step the moves, Right offers the variations), and the
// classic one, where Left and Right change the game.
#pragma once

class GameCursor;

enum class KeyMode { Today, Classic };

enum class NavigationKey { Up, Down, Left, Right, Enter, Escape, ControlUp, ControlDown };

// Works the key on the cursor as the mode has it.
void PressNavigationKey(GameCursor& cursor, NavigationKey key, KeyMode mode);
