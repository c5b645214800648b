// The positions the position search benchmarks look for, as FENs' first four fields.
#pragma once

#include <string_view>

// After 1. e4, reached by most games.
inline constexpr std::string_view AfterE4Fen =
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -";
// After 1. e4 c5 2. Nf3 d6 3. d4, reached by many games in several move orders.
inline constexpr std::string_view SicilianFen =
    "rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq -";
