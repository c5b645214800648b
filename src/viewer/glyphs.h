// Numeric annotation glyphs as players write them: $1 as "!", $14 as "⩲".
#pragma once

#include <string>
#include <string_view>

// The sign of glyph number nag in UTF-8, or none for a glyph without one.
const char* GlyphSymbol(long nag);

// A sign of GlyphSymbol in plain characters, for a font that cannot draw it: "+=" for "⩲";
// none for a sign of plain characters already.
const char* PlainGlyphSign(std::string_view sign);

// For the dollar sign at at: the sign of the glyph that it begins, and in end the byte after
// the glyph; none when no glyph with a sign begins there, or when a word goes on from it.
const char* GlyphSignAt(std::string_view text, size_t at, size_t& end);

// Appends text to out in UTF-8: as it is when it already is UTF-8, else read as Latin-1.
void AppendAsUtf8(std::string& out, std::string_view text, bool utf8);

