/*
 * Names chess positions by looking them up in a table of opening lines. The table is replayed once
 * into a list sorted by position key, and later lookups are binary searches in it. As the position
 * decides and not the moves that led there, a game that transposes into a line gets its name too.
 * OpeningNamesAlong replays a game and asks for the name at each position.
 */
#include "opening_book.h"

#include <algorithm>
#include <utility>

#include "main_line_positions.h"
#include "opening_table.h"

namespace {

struct NamedPosition {
    PositionKey key;
    OpeningName name;
    size_t line; // of the table
};

// The table's positions by key, found by replaying every line of it once, on first use.
const std::vector<NamedPosition>& NamedPositions() {
    static const std::vector<NamedPosition> named = [] {
        std::vector<NamedPosition> positions;
        ParseAndPlayEngine engine;
        std::string_view rest = OpeningTableText;
        while (!rest.empty()) {
            // The last line may lack a newline: find then gives npos, and the minimum takes the
            // rest of the text.
            const size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            const size_t nameAt = line.find('\t');
            const size_t movesAt = line.find('\t', nameAt + 1);
            // Skips the heading and lines with fewer than two tabs; with no tab at all, nameAt + 1
            // wraps to 0 and the second search fails as well.
            if (movesAt == std::string_view::npos || line.starts_with("eco\t")) continue;
            Position reached;
            ReplayMainLine(engine, line.substr(movesAt + 1), StandardStart(),
                           [&](int, const Position& position) {
                               // Overwritten at each visit, so that the line's last position
                               // remains.
                               reached = position;
                               return true;
                           });
            positions.push_back(
                {KeyOf(reached, false),
                 {line.substr(0, nameAt), line.substr(nameAt + 1, movesAt - nameAt - 1)},
                 positions.size()});
        }
        // Of two lines that reach one position, the first keeps it. (A plain sort: the sanitizers
        // misread the buffer of libstdc++ 12's stable sort under clang.)
        std::sort(positions.begin(), positions.end(), [](const auto& a, const auto& b) {
            // Order by key serves the binary search; order by line within a key lets unique, which
            // keeps the first of equals, keep the earlier line.
            return a.key != b.key ? a.key < b.key : a.line < b.line;
        });
        positions.erase(std::unique(positions.begin(), positions.end(),
                                    [](const auto& a, const auto& b) { return a.key == b.key; }),
                        positions.end());
        return positions;
    }();
    return named;
}

} // namespace

std::optional<OpeningName> NameOfPosition(const Position& position) {
    const std::vector<NamedPosition>& named = NamedPositions();
    // The key must be made with the same second argument as the table's keys, or equal positions
    // would not match.
    const PositionKey key = KeyOf(position, false);
    const auto found =
        std::lower_bound(named.begin(), named.end(), key,
                         [](const NamedPosition& p, PositionKey k) { return p.key < k; });
    // lower_bound gives the first key not below the one sought, which may be a different one.
    if (found == named.end() || found->key != key) return std::nullopt;
    return found->name;
}

std::vector<std::optional<OpeningName>> OpeningNamesAlong(std::string_view movetext,
                                                          const GameStart& start) {
    std::vector<std::optional<OpeningName>> names;
    ParseAndPlayEngine engine;
    ReplayMainLine(engine, movetext, start, [&](int, const Position& position) {
        std::optional<OpeningName> name = start.chess960 ? std::nullopt : NameOfPosition(position);
        // A position without a name takes the one before it, so a game that leaves the table keeps
        // its last name. Until a first name is found the entries stay empty, as they do throughout
        // a chess960 game.
        names.push_back(name ? name : names.empty() ? std::nullopt : names.back());
        return true;
    });
    return names;
}
