/*
 * Builds the three header lines from a game's tag pairs. The tags are first gathered into a map as
 * UTF-8 text, without the unknown values, so that a missing tag and an unknown one look the same
 * to the code that puts the lines together. The opening line also weighs the file's code and name
 * against the opening computed from the moves.
 */
#include "game_header.h"

#include <map>

#include "glyphs.h"
#include "platform/text_positions.h"
#include "tag_pairs.h"

namespace {

bool Unknown(std::string_view value) {
    return value.empty() || value.find_first_not_of("?-. ") == std::string_view::npos;
}

// "2024.06.??" as "2024.06", "????.??.??" as nothing.
std::string ShownDate(std::string value) {
    while (!value.empty() && (value.back() == '?' || value.back() == '.')) value.pop_back();
    return Unknown(value) ? std::string() : value;
}

// Puts the separator between two parts that both have text, so a missing site leaves no stray
// comma.
void Join(std::string& text, std::string_view separator, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += separator;
    text += part;
}

} // namespace

GameHeader ReadGameHeader(std::string_view gameText, std::string_view computedOpening) {
    // Decided once over the whole game text, so all its tags are decoded the same way.
    const bool utf8 = DecodesAsUtf8(gameText);
    std::map<std::string, std::string, std::less<>> tags;
    ForEachTagPair(gameText, [&](const TagPair& pair) {
        std::string value;
        AppendAsUtf8(value, UnescapeTagValue(pair.value), utf8);
        // emplace keeps the first value of a repeated tag. Unknown values are dropped before that,
        // so Event "?" followed by Event "Open" gives "Open".
        if (!Unknown(value)) tags.emplace(std::string(pair.name), std::move(value));
    });
    const auto tag = [&tags](std::string_view name) {
        const auto found = tags.find(name);
        return found == tags.end() ? std::string() : found->second;
    };
    const auto player = [&](std::string_view side, std::string_view elo) {
        std::string name = tag(side);
        if (name.empty()) name.push_back('?');
        // A rating of 0 counts as none.
        if (const std::string rating = tag(elo); !rating.empty() && rating != "0")
            name.append(" (").append(rating).append(")");
        return name;
    };

    GameHeader header;
    header.players = player("White", "WhiteElo");
    header.players.append(" \u2013 ").append(player("Black", "BlackElo"));
    if (const std::string result = tag("Result"); !result.empty() && result != "*")
        header.players.append("  ").append(result);

    std::string event = tag("Event");
    // Event "Open" with round 3 gives "Open (3)"; the round alone gives "Round 3".
    if (const std::string round = tag("Round"); !round.empty()) {
        if (event.empty())
            event.append("Round ").append(round);
        else
            event.append(" (").append(round).append(")");
    }
    header.event = event;
    Join(header.event, ", ", tag("Site"));
    Join(header.event, ", ", ShownDate(tag("Date")));

    const std::string eco = tag("ECO");
    const std::string name = tag("Opening");
    const std::string variation = tag("Variation");
    if (!eco.empty() || !name.empty()) {
        header.opening = eco;
        std::string named = name;
        // A variation is shown just behind an opening name. With ECO "C65" and no name, a computed
        // "C65 Ruy Lopez" takes the place of the bare code, while a computed "C60 Ruy Lopez"
        // leaves "C65" standing.
        if (!name.empty()) Join(named, ", ", variation);
        Join(header.opening, " ", named);
        // A file that gives the code alone gets the name its moves reach, where their codes agree.
        if (name.empty() && computedOpening.substr(0, eco.size()) == eco)
            header.opening = std::string(computedOpening);
    } else {
        header.opening = std::string(computedOpening);
    }
    return header;
}
