// Where the bytes of a text stand among the characters that a text control shows for it:
// a UTF-8 sequence is one character (two beyond the Basic Multilingual Plane), a Latin-1 byte
// one, and CR LF one line break.
#pragma once

#include <cstddef>
#include <string_view>

// Whether the text is decoded as UTF-8 (else as Latin-1), as DecodeBytes decides.
bool DecodesAsUtf8(std::string_view text);
// The characters shown for the bytes before byte.
int CharactersBefore(std::string_view text, bool utf8, size_t byte);
// The byte that begins the character at index, or the text's size past its end.
size_t ByteOfCharacter(std::string_view text, bool utf8, int index);
