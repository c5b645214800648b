// The looks of the board that a player chooses: the squares' colours, where the coordinates
// stand and the colours of the marks. "Classic" is the program's first board, drawn from its
// one-bit piece images with the coordinates outside the board and no marks.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"

// The classic theme's colours.
inline constexpr TColor DarkSquareColour{128, 128, 128};
inline constexpr TColor LightSquareColour{192, 192, 192};
inline constexpr TColor WhitePieceColour{255, 255, 128};
inline constexpr TColor BlackPieceColour{255, 0, 0};

struct BoardTheme {
    const char* name; // as the menu shows it; --theme takes it in any case
    bool classic = false;
    TColor light;
    TColor dark;
    // The coordinates written inside the squares' edges: on a light square in the dark
    // square's colour, and the other way round.
    TColor lastMoveTint; // laid over the last move's two squares, half transparent
};

// Classic first, then the others in the menu's order.
std::span<const BoardTheme> BoardThemes();
// The theme of that name in any case; nullptr when there is none.
const BoardTheme* FindBoardTheme(std::string_view name);
// The one a new window shows.
const BoardTheme& DefaultBoardTheme();
// "classic, brown, green, blue": the names for a message.
std::string BoardThemeNames();
