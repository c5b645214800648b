/*
 * Lets a user add moves to a game's movetext and take them out again, working on the text itself.
 * Each question about lines or positions parses the current text anew. Play and Delete change it
 * through Insert and Erase, which also move the ranges in own_, the record of which stretches the
 * user wrote. Only moves inside those ranges can be deleted, so text and ranges have to change
 * together. A place is a line's index and the number of moves played along it, so the move just
 * played has index played - 1.
 */
#include "game_edits.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "annotations.h"
#include "loose_reading.h"
#include "pape.h"

namespace {

// Compares just the side to move, the pieces and their colours.
bool SameBoard(const Position& a, const Position& b) {
    return a.tomove == b.tomove && std::memcmp(a.board, b.board, sizeof a.board) == 0 &&
           std::memcmp(a.color, b.color, sizeof a.color) == 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the move number written before the move at offset begins; offset when it has none.
size_t MoveNumberStart(std::string_view text, size_t offset) {
    size_t at = offset;
    while (at > 0 && IsBlank(text[at - 1])) --at;
    const size_t dotsEnd = at;
    while (at > 0 && text[at - 1] == '.') --at;
    const size_t digitsEnd = at;
    while (at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]))) --at;
    // A number needs both digits and dots. In "12...Nf6" with offset 5 the dots end at 5, the
    // digits end at 2 and the result is 0; for "12 Nf6" it stays at offset.
    return at < digitsEnd && digitsEnd < dotsEnd ? at : offset;
}

// Where a line's text ends: before the closing parenthesis of a variation, the result of
// the main line, or the end of the movetext.
size_t LineEnd(std::string_view text, const MoveLine& line) {
    if (line.moves.empty()) return PassOverAnnotations(text, 0);
    const WrittenMove& last = line.moves.back();
    return PassOverAnnotations(text, last.offset + last.writtenLength);
}

std::string MoveNumberText(const GameStart& start, int halfMove) {
    std::string text = std::to_string(start.MoveNumberOf(halfMove));
    text += start.IsWhiteMove(halfMove) ? ". " : "... ";
    return text;
}

MoveReading ReadingOf(const VariationTree& tree, LinePlace place) {
    return {tree.chess960, place.InVariation(), true};
}

} // namespace

// The offset has to be exactly where a move begins. Play uses this to find its new move again
// after the text has been parsed anew.
LinePlace PlaceOfMoveAt(const VariationTree& tree, size_t offset) {
    for (size_t line = 0; line < tree.lines.size(); ++line) {
        const auto& moves = tree.lines[line].moves;
        for (size_t move = 0; move < moves.size(); ++move)
            if (moves[move].offset == offset)
                return {static_cast<int>(line), static_cast<int>(move) + 1};
    }
    return {};
}

GameEdits::GameEdits(std::string movetext, GameStart start)
    : movetext_(std::move(movetext)), start_(std::move(start)) {}

// The offsets in the tree fit only the text as it is now; after Insert or Erase, a new tree is
// needed.
VariationTree GameEdits::Lines() const {
    ParseAndPlayEngine engine;
    engine.Reset(std::string_view(movetext_), start_);
    return BuildVariationTree(engine);
}

std::optional<Position> GameEdits::PositionAt(LinePlace place) const {
    ParseAndPlayEngine engine;
    engine.Reset(std::string_view(movetext_), start_);
    if (!start_.Playable()) return std::nullopt;
    const VariationTree tree = BuildVariationTree(engine);
    if (place.line < 0 || static_cast<size_t>(place.line) >= tree.lines.size()) return std::nullopt;
    // The engine replays the main line as far as the place needs it. Moves inside a variation are
    // then played on the copied position.
    if (engine.SetPositionToMove(MainLinePlace(tree, place).played) != 0) return std::nullopt;
    Position position = engine.GetPosition();
    int clock = engine.GetHalfMoveClock();
    if (place.InVariation() && PlayToPlace(tree, movetext_, place, position, clock).failed)
        return std::nullopt;
    return position;
}

// Tries in turn to extend the line at its end, to step onto a move already written there, and to
// start a new variation. Only the first and last change the text.
std::optional<PlacedMove> GameEdits::Play(LinePlace place, const LegalMove& move) {
    const std::optional<Position> before = PositionAt(place);
    if (!before) return std::nullopt;
    std::optional<Position> after;
    for (const MoveAndResult& legal : LegalMovesWithResults(*before))
        if (legal.move.record.from == move.record.from && legal.move.record.to == move.record.to &&
            legal.move.promotion == move.promotion)
            after = legal.after;
    // An illegal move ends here, before any text has changed.
    if (!after) return std::nullopt;

    const VariationTree tree = Lines();
    const MoveLine& line = tree.lines[static_cast<size_t>(place.line)];
    const size_t played = static_cast<size_t>(place.played);
    // Moves are compared by the board they lead to, not by spelling, so a move written in another
    // notation is still recognised.
    const auto makes = [&](const WrittenMove& written, LinePlace from) {
        Position tried = *before;
        return MakeGameMove(tried, written.Name(movetext_), ReadingOf(tree, from)) !=
                   MadeAs::NotMade &&
               SameBoard(tried, *after);
    };
    const std::string san = WriteSan(*before, move, *after);

    if (played >= line.moves.size()) {
        // At the end of a line the move goes on along it.
        const size_t at = LineEnd(movetext_, line);
        const int halfMove = line.HalfMoveOf(played);
        // Black's move needs its number where anything but blanks stands before it.
        bool numbered = start_.IsWhiteMove(halfMove) || line.moves.empty();
        if (!numbered) {
            const WrittenMove& last = line.moves.back();
            for (size_t i = last.offset + last.writtenLength; i < at; ++i)
                numbered = numbered || !IsBlank(movetext_[i]);
        }
        const bool spaceBefore = at > 0 && !IsBlank(movetext_[at - 1]) && movetext_[at - 1] != '(';
        std::string text = spaceBefore ? " " : "";
        // The blanks put around the move stay outside the user's own range.
        const size_t ownFrom = text.size();
        if (numbered) text += MoveNumberText(start_, halfMove);
        // Where the move's own text will stand once inserted, behind any blank and number.
        const size_t sanAt = at + text.size();
        text += san;
        const size_t ownTo = text.size();
        if (at < movetext_.size() && movetext_[at] != ')') text += ' ';
        Insert(at, text, ownFrom, ownTo);
        return PlacedMove{PlaceOfMoveAt(Lines(), sanAt), MovePlacement::Extended};
    }

    if (makes(line.moves[played], place))
        return PlacedMove{{place.line, place.played + 1}, MovePlacement::SteppedOn};
    for (size_t other = 1; other < tree.lines.size(); ++other) {
        const MoveLine& variation = tree.lines[other];
        if (variation.parent == place.line && variation.movesBefore == place.played &&
            !variation.moves.empty() && makes(variation.moves[0], {static_cast<int>(other), 1}))
            return PlacedMove{{static_cast<int>(other), 1}, MovePlacement::SteppedOn};
    }

    // A variation of the user's own, behind the game's move and the lines that stand for it.
    size_t at = LineEnd(movetext_, line);
    std::string after_variation;
    // The variation goes before the next move's number. If that move has none, it gets one:
    // playing d4 at the start of "1. e4 e5" gives "1. e4 (1. d4) 1... e5".
    if (played + 1 < line.moves.size()) {
        const WrittenMove& next = line.moves[played + 1];
        at = MoveNumberStart(movetext_, next.offset);
        if (at == next.offset)
            after_variation = MoveNumberText(start_, line.HalfMoveOf(played + 1));
    }
    std::string text = at > 0 && !IsBlank(movetext_[at - 1]) ? " " : "";
    const size_t ownFrom = text.size();
    text += '(';
    text += MoveNumberText(start_, line.HalfMoveOf(played));
    const size_t sanAt = at + text.size();
    text += san;
    text += ')';
    if (!after_variation.empty() || (at < movetext_.size() && movetext_[at] != ')')) {
        text += ' ';
        text += after_variation;
    }
    // The number it leaves before the move after it goes with it.
    Insert(at, text, ownFrom, text.size());
    return PlacedMove{PlaceOfMoveAt(Lines(), sanAt), MovePlacement::Started};
}

// The pointer leads into own_, so it holds only until the next Insert or Erase.
const TextRange* GameEdits::OwnAt(size_t at) const {
    for (const TextRange& range : own_)
        if (range.Holds(at)) return &range;
    return nullptr;
}

bool GameEdits::IsOwn(LinePlace place) const {
    return MovesToDelete(place) > 0;
}

// Deleting a move takes the rest of its line along, hence the count to the line's end. A negative
// line becomes a huge index in the cast and fails the bounds check.
int GameEdits::MovesToDelete(LinePlace place) const {
    if (place.played < 1) return 0;
    const VariationTree tree = Lines();
    if (static_cast<size_t>(place.line) >= tree.lines.size()) return 0;
    const MoveLine& line = tree.lines[static_cast<size_t>(place.line)];
    const size_t move = static_cast<size_t>(place.played - 1);
    if (move >= line.moves.size() || !OwnAt(line.moves[move].offset)) return 0;
    return static_cast<int>(line.moves.size() - move);
}

std::optional<LinePlace> GameEdits::Delete(LinePlace place) {
    // A count above 0 also means that the line and move exist and that OwnAt finds a range, which
    // the dereference below relies on.
    if (MovesToDelete(place) == 0) return std::nullopt;
    const VariationTree tree = Lines();
    const MoveLine& line = tree.lines[static_cast<size_t>(place.line)];
    const size_t move = static_cast<size_t>(place.played - 1);
    const TextRange own = *OwnAt(line.moves[move].offset);
    const LinePlace before = PlaceBefore(tree, place);
    size_t opening = MoveNumberStart(movetext_, line.moves[0].offset);
    while (opening > 0 && IsBlank(movetext_[opening - 1])) --opening;
    if (move == 0 && place.InVariation() && opening > 0 && movetext_[opening - 1] == '(') {
        // The whole variation, with the blanks behind it; the outermost of the user's with
        // the move number it left behind.
        const size_t from = opening - 1;
        // In "1. e4 (1. d4) 1... e5" the own range is 6 to 19, so erasing it also removes "1... "
        // and restores the text. A variation nested in the user's own text ends just past its
        // parenthesis instead.
        size_t to = from == own.from ? own.to : LineEnd(movetext_, line) + 1;
        while (to < movetext_.size() && IsBlank(movetext_[to])) ++to;
        Erase({from, to});
    } else {
        size_t from = MoveNumberStart(movetext_, line.moves[move].offset);
        while (from > 0 && IsBlank(movetext_[from - 1])) --from;
        size_t to = LineEnd(movetext_, line);
        // One blank stays between the line's last move and what follows it.
        if (to < movetext_.size() && movetext_[to] != ')' && to > from) --to;
        Erase({from, to});
    }
    return before;
}

// ownFrom and ownTo count from the start of text. They matter only when the insertion falls
// outside the existing ranges; inside one, that range simply grows.
void GameEdits::Insert(size_t at, const std::string& text, size_t ownFrom, size_t ownTo) {
    movetext_.insert(at, text);
    bool inside = false;
    for (TextRange& range : own_) {
        if (range.from >= at) {
            range.from += text.size();
            // The comparison is strict: with a range of 6 to 19, inserting at 13 widens it, while
            // inserting at 19 leaves it alone and adds a new one.
            range.to += text.size();
        } else if (range.to > at) {
            range.to += text.size();
            inside = true;
        }
    }
    if (!inside) {
        own_.push_back({at + ownFrom, at + ownTo});
        std::sort(own_.begin(), own_.end(),
                  [](const TextRange& a, const TextRange& b) { return a.from < b.from; });
    }
}

void GameEdits::Erase(TextRange erased) {
    const size_t length = erased.to - erased.from;
    movetext_.erase(erased.from, length);
    std::vector<TextRange> kept;
    for (TextRange range : own_) {
        if (range.to <= erased.from) {
            kept.push_back(range);
        } else if (range.from >= erased.to) {
            kept.push_back({range.from - length, range.to - length});
        } else {
            // For a range of 6 to 19, erasing 10 to 14 leaves 6 to 15, and erasing 2 to 10 leaves
            // 2 to 11. A range erased whole comes out empty and is dropped.
            const TextRange rest{std::min(range.from, erased.from),
                                 range.to > erased.to ? range.to - length : erased.from};
            if (rest.to > rest.from) kept.push_back(rest);
        }
    }
    own_ = std::move(kept);
}
