// What the program's text font can draw.
#pragma once

#include <string_view>

// Whether the font of the window's texts has a sign for every character of the UTF-8 text;
// true before the application's window system is up, when nothing is drawn.
bool TextFontShows(std::string_view utf8);
