/*
 * Picks the move label's text by trying cases in order, the first that fits ending the search: a
 * game that is not replayed, the start position, a count fault, an illegal word that is no move,
 * and last the numbered move.
 */
#include "move_label.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "kovarin.h"

namespace {

// Every move but castling names a square: a word without one is no move at all.
bool CouldBeAMove(std::string_view word) {
    if (word.starts_with("O-O") || word.starts_with("0-0") || word.starts_with("o-o")) return true;
    // Looks for a file letter followed by a rank digit anywhere in the word: "Qxh8=Q+" has h8,
    // "xyzzy" has no such pair.
    for (size_t at = 0; at + 1 < word.size(); ++at) {
        if (word[at] >= 'a' && word[at] <= 'h' && word[at + 1] >= '1' && word[at + 1] <= '8')
            return true;
    }
    return false;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    if (!lowered.empty())
        lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
    return lowered;
}

} // namespace

std::string MoveLabelText(const ParseAndPlayEngine& engine, const NamedMove& named) {
    if (engine.GetStart().kind == GameKind::OtherVariant) return VariantNotShownLabel;
    if (engine.GetStart().kind == GameKind::BadSetUp) return BadSetUpLabel;
    if (named.halfMove == 0) return StartMoveLabel;
    const bool white = engine.IsWhiteMove(named.halfMove);
    const std::string number = std::to_string(engine.MoveNumberOf(named.halfMove));
    if (!named.countFault.empty())
        return number + (white ? ". " : "... ") + Lowered(named.countFault);
    constexpr size_t LongestToken = 250;
    const std::string_view token = named.written.substr(0, LongestToken);
    // Only a token already marked illegal is tested; one not marked so keeps its number however it
    // is spelled.
    if (named.illegal && !CouldBeAMove(token))
        return std::string(token) + ": not a move";
    return number + (white ? ". " : "...") + std::string(token) + (named.illegal ? " illegal" : "");
}
