/*
 * Builds the move label's text. Games that are not shown get their reason first, even at half-move
 * 0.
 */
#include "move_label.h"

#include <algorithm>
#include <cstdio>

#include "kovarin.h"

std::string MoveLabelText(const ParseAndPlayEngine& engine, int halfMove, std::string_view token,
                          bool illegal) {
    if (engine.GetStart().kind == GameKind::OtherVariant) return VariantNotShownLabel;
    if (engine.GetStart().kind == GameKind::BadSetUp) return BadSetUpLabel;
    if (halfMove == 0) return StartMoveLabel;
    char text[300];
    // Leaves 50 of the 300 bytes for the number, the dots, " illegal" and the terminator, so a
    // long token can't push the ending out.
    constexpr int LongestToken = 250;
    std::snprintf(text, sizeof text, "%d%s%.*s%s", engine.MoveNumberOf(halfMove),
                  engine.IsWhiteMove(halfMove) ? ". " : "...",
                  static_cast<int>(std::min<size_t>(token.size(), LongestToken)), token.data(),
                  illegal ? " illegal" : "");
    return text;
}
