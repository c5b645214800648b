// Text folded for searching and sorting: lower case, without accents, always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

// Appends text (UTF-8 where it is valid UTF-8, Latin-1 byte by byte where not) in lower case
// and without accents, as UTF-8: "Réti" and "RETI" both give "reti", "Ødegaard" "odegaard".
// The result is valid UTF-8, so bytes such as 0xFF never occur in it.
void AppendFolded(std::string& folded, std::string_view text);
