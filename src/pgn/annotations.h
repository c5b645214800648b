// Gathering the annotations that stand between two tokens of a movetext.
#pragma once

#include <span>
#include <string>

// Scans text from from over blanks, check and mate signs, punctuation glyphs and full stops,
// appending every brace comment, rest-of-line comment, variation and numeric glyph met to out
// and overwriting it in text with spaces; escape lines are only overwritten. Stops at the first
// other character, normally the start of the next token. Returns whether anything was appended.
bool GatherAnnotations(std::span<char> text, size_t from, std::string& out);
