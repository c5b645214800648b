// A game written as PGN in the form that programs exchange: the seven tag roster first, then
// the game's other tags, the movetext in standard algebraic notation wrapped at 80 columns,
// the game's comments, glyphs and variations where they stood, a line end after the result.
#pragma once

#include <string>
#include <string_view>

inline constexpr size_t PgnLineWidth = 80;

// The game whose tag section gameText begins with, and whose movetext is movetext. A move
// that cannot be made is written as the text has it, and so is the rest of its line.
std::string WritePgnGame(std::string_view gameText, std::string_view movetext);
