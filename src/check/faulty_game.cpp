/*
 * Turns an error found in one game's text into a report record, with line feeds counted from the
 * start of that text and tag values taken from its tag pairs.
 */
#include "faulty_game.h"

#include "charset.h"
#include "line_count.h"
#include "tag_pairs.h"

#include <algorithm>

namespace {

int64_t LinesBefore(std::string_view text, size_t at) {
    return CountLineFeeds(text.substr(0, at));
}

// The wanted tags of a game, the first of each name.
void TakeTagPair(const TagPair& pair, FaultyGame& game) {
    // A name other than these five gives nullptr, so its pair is passed over.
    std::optional<std::string>* wanted = pair.name == "White"    ? &game.white
                                         : pair.name == "Black"  ? &game.black
                                         : pair.name == "Date"   ? &game.date
                                         : pair.name == "Event"  ? &game.event
                                         : pair.name == "Result" ? &game.result
                                                                 : nullptr;
    if (wanted && !*wanted) *wanted = UnescapeTagValue(pair.value);
}

} // namespace

FaultyGame DescribeFaultyGame(std::string_view game, size_t movetext, GameError error) {
    FaultyGame faulty;
    faulty.message = std::move(error.message);
    faulty.line = LinesBefore(game, FindFirstOf(game, 0, NotPgnWhitespace));
    // error.at counts from the movetext: with movetext 120 and an offset of 15, the line feeds
    // before byte 135 are counted.
    if (error.at) faulty.moveLine = LinesBefore(game, std::min(game.size(), movetext + *error.at));
    ForEachTagPair(game, [&](const TagPair& pair) { TakeTagPair(pair, faulty); });
    return faulty;
}
