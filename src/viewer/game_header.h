// The header above the score, as a player reads it: "White (Elo) – Black (Elo)  Result", then
// "Event (Round), Site, Date", then the opening's code and name.
#pragma once

#include <string>
#include <string_view>

struct GameHeader {
    std::string players; // "Carlsen, Magnus (2830) – Caruana, Fabiano (2805)  1-0"
    std::string event;   // "Norway Chess (3), Stavanger NOR, 2024.06.01"
    std::string opening; // "C65 Ruy Lopez: Berlin Defense"; empty when nothing names it
};

// From the game's tag pairs; the file's own ECO and Opening tags stand over the name that
// its moves reach (computedOpening, "ECO Name" or empty). Unknown values ("?", "????.??.??")
// are left out, and a date's unknown parts with them. Text that is not UTF-8 is read as
// Latin-1.
GameHeader ReadGameHeader(std::string_view gameText, std::string_view computedOpening);
