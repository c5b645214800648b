// The order of the game list's games by one column's key, sorted on several threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game_tag_index.h"

class HalfMoveCounts;

struct GameOrderKey {
    enum Kind { Number, Text, Numeric, HalfMoves };
    Kind kind = Number;
    // The tag of a Text or Numeric key.
    ListTag tag = ListTag::White;
    bool descending = false;
    bool operator==(const GameOrderKey&) const = default;
};

// Every game of index, from 0, in the order of key; games without it last either way, ties in
// the order of the file. Text keys compare folded ("Réti" beside "Reti"); a Numeric key reads
// a round such as "2.10" as 2 and 10. A HalfMoves key waits until every game is counted, or
// until stop answers true: then it gives nothing.
std::optional<std::vector<uint32_t>> OrderGames(const GameTagIndex& index,
                                                const HalfMoveCounts& halfMoves,
                                                const GameOrderKey& key,
                                                const std::function<bool()>& stop);
