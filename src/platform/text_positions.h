// How a control reads a text's bytes: as UTF-8 where they are valid UTF-8, else as Latin-1.
#pragma once

#include <string_view>

// Whether the text is decoded as UTF-8 (else as Latin-1), as DecodeBytes decides.
bool DecodesAsUtf8(std::string_view text);
