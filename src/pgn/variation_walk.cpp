#include "variation_walk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "loose_reading.h"

namespace {

const MoveLine& Line(const VariationTree& tree, int line) {
    return tree.lines[static_cast<size_t>(line)];
}

} // namespace

LinePlace PlaceBefore(const VariationTree& tree, LinePlace place) {
    if (!place.InVariation()) return {0, std::max(place.played - 1, 0)};
    if (place.played > 1) return {place.line, place.played - 1};
    // A variation's position before its first move, where a line with no move played yet
    // stands where its own parent does.
    LinePlace before{place.line, 0};
    while (before.InVariation() && before.played == 0) {
        const MoveLine& line = Line(tree, before.line);
        before = {line.parent, line.movesBefore};
    }
    return before;
}

LinePlace MainLinePlace(const VariationTree& tree, LinePlace place) {
    if (!place.InVariation()) return place;
    int outermost = place.line;
    while (Line(tree, outermost).parent != 0) outermost = Line(tree, outermost).parent;
    return {0, Line(tree, outermost).movesBefore};
}

PlaceReached PlayToPlace(const VariationTree& tree, std::string_view movetext, LinePlace place,
                         Position& position, int& halfMoveClock) {
    // The variations from the outermost in, each played up to the move that the next one
    // replaces, the last one up to the place.
    std::vector<int> chain;
    for (int line = place.line; line != 0; line = Line(tree, line).parent) chain.push_back(line);
    std::reverse(chain.begin(), chain.end());
    for (size_t link = 0; link < chain.size(); ++link) {
        const MoveLine& line = Line(tree, chain[link]);
        const int played = link + 1 < chain.size()
                               ? Line(tree, chain[link + 1]).movesBefore
                               : std::min<int>(place.played, static_cast<int>(line.moves.size()));
        for (int move = 0; move < played; ++move) {
            const std::string_view name = line.moves[static_cast<size_t>(move)].Name(movetext);
            if (MakeMoveCountingClock(position, name, halfMoveClock, {tree.chess960, true}) ==
                MadeAs::NotMade)
                return {{chain[link], move + 1}, true};
        }
    }
    return {place, false};
}
