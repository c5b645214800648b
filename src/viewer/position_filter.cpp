/*
 * Takes a "position:" term out of a search text and turns it into the list of games that reach
 * that position. SplitPositionTerm separates the FEN from the other words, Ask reads it and sets
 * up a Lookup, and the function from Among runs that lookup when the search calls it. Reach then
 * gives the same result, with the half-moves, to whoever shows it. The lookup is shared by
 * pointer, so a search under way keeps its own when Ask or Forget replaces it.
 */
#include "position_filter.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <mutex>
#include <optional>
#include <tuple>

#include "fen_writer.h"
#include "position_index.h"

namespace {

constexpr std::string_view Prefix = "position:";
// The board, the side to move, castling and en passant; the two move counters of a full FEN are
// not among them.
constexpr int FenFields = 4;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool StartsWithPrefix(std::string_view word) {
    if (word.size() < Prefix.size()) return false;
    for (size_t i = 0; i < Prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != Prefix[i]) return false;
    return true;
}

bool IsNumber(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The word of text that starts at or after from: its start and end; both text.size() for none.
std::pair<size_t, size_t> WordAt(std::string_view text, size_t from) {
    while (from < text.size() && IsBlank(text[from])) ++from;
    size_t end = from;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return {from, end};
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Both lists must be in order of game, as std::merge requires, and the result is too, which
// HalfMoveOf's binary search relies on. A game in both lists would stay in twice.
std::vector<GameReach> Merged(std::vector<GameReach> a, const std::vector<GameReach>& b) {
    std::vector<GameReach> all;
    all.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(all),
               [](const GameReach& x, const GameReach& y) { return x.game < y.game; });
    return all;
}

} // namespace

// In "smith position: 8/8/8/8/8/8/8/K1k5 w - - 0 1 2005" the four fields go to fen, "0 1" is
// dropped and rest becomes "smith 2005". Without the prefix, rest is the query unchanged and asked
// stays false.
PositionTerm SplitPositionTerm(std::string_view query) {
    PositionTerm term;
    size_t start = 0;
    for (auto [begin, end] = WordAt(query, 0); begin < query.size();
         std::tie(begin, end) = WordAt(query, end)) {
        // The prefix counts only at the start of a word, in capitals or not, and the first such
        // word is taken.
        if (StartsWithPrefix(query.substr(begin, end - begin))) {
            term.asked = true;
            start = begin;
            break;
        }
    }
    if (!term.asked) {
        term.rest = query;
        return term;
    }
    // The prefix may stand alone or be written against the board's field.
    size_t end = start + Prefix.size();
    int fields = 0;
    std::vector<std::string_view> words;
    // Text written against the prefix is the first field, so only three more are looked for.
    if (end < query.size() && !IsBlank(query[end])) {
        const auto word = WordAt(query, end);
        words.push_back(query.substr(word.first, word.second - word.first));
        end = word.second;
        ++fields;
    }
    // Fields are told by count alone, not by their content; a query that ends early leaves fewer
    // than four.
    for (; fields < FenFields; ++fields) {
        const auto word = WordAt(query, end);
        if (word.first == word.second) break;
        words.push_back(query.substr(word.first, word.second - word.first));
        end = word.second;
    }
    if (fields == FenFields) {
        const auto clock = WordAt(query, end);
        const auto number = WordAt(query, clock.second);
        // The counters are skipped only as a pair of numbers, so a single year after the FEN
        // remains a search word.
        if (IsNumber(query.substr(clock.first, clock.second - clock.first)) &&
            IsNumber(query.substr(number.first, number.second - number.first)))
            end = number.second;
    }
    for (const std::string_view word : words) {
        if (!term.fen.empty()) term.fen += ' ';
        term.fen += word;
    }
    const std::string_view before = Trimmed(query.substr(0, start));
    const std::string_view after = Trimmed(query.substr(end));
    term.rest = std::string(before) + (before.empty() || after.empty() ? "" : " ") +
                std::string(after);
    return term;
}

// Writes a position in one form, so that equal positions give equal text: the counters are left
// out, and an en passant square is kept only when such a capture is possible.
std::string PositionSearchFen(const Position& position) {
    const std::string fen = WriteFen(position, 0, 1);
    std::vector<std::string_view> fields;
    for (auto [begin, end] = WordAt(fen, 0); begin < fen.size() && fields.size() < FenFields;
         std::tie(begin, end) = WordAt(fen, end))
        fields.push_back(std::string_view(fen).substr(begin, end - begin));
    if (fields.size() == FenFields && !EnPassantPossible(position)) fields.back() = "-";
    std::string written;
    for (const std::string_view field : fields) {
        if (!written.empty()) written += ' ';
        written += field;
    }
    return written;
}

// Any term already there is replaced and the new one goes first: "smith position: X" with the FEN
// Y becomes "position: Y smith".
std::string WithPositionTerm(std::string_view query, std::string_view fen) {
    const PositionTerm term = SplitPositionTerm(query);
    return std::string(Prefix) + " " + std::string(fen) + (term.rest.empty() ? "" : " ") +
           term.rest;
}

// Games count from 1 for the caller but from 0 in the sorted list, whose places match those of
// halfMoves. With games 4 and 9 stored, game 10 is found at place 1 and gives halfMoves[1]; a game
// not listed gives -1.
int PositionReach::HalfMoveOf(int game) const {
    const auto found = std::lower_bound(games.begin(), games.end(), uint32_t(game - 1));
    return found != games.end() && *found == uint32_t(game - 1)
               ? halfMoves[size_t(found - games.begin())]
               : -1;
}

// The games that reach a position, read as of a standard game, of a Chess960 game or both;
// looked up once, by the thread that runs the tag search, while the window's thread may ask
// whether they are there.
class PositionFilter::Lookup {
  public:
    Lookup(const PositionIndex* index, std::optional<Position> standard,
           std::optional<Position> chess960)
        : index_(index), standard_(std::move(standard)), chess960_(std::move(chess960)) {
        // Without an index the empty result is there from the start, so Looked, which uses the
        // pointer unchecked, is not called.
        if (!index_) reach_ = std::make_shared<const PositionReach>();
    }

    GameFilter::Games Games() {
        std::shared_ptr<const PositionReach> reach = Found();
        if (!reach) {
            // Looked up outside the lock, so a call of Found meanwhile needn't wait for the
            // search. Should two threads get here together, the first result stored is kept and
            // both return it.
            reach = Looked();
            const std::lock_guard lock(mutex_);
            if (!reach_) reach_ = reach;
            reach = reach_;
        }
        return GameFilter::Games(reach, &reach->games);
    }
    std::shared_ptr<const PositionReach> Found() const {
        const std::lock_guard lock(mutex_);
        return reach_;
    }

  private:
    std::shared_ptr<const PositionReach> Looked() const {
        std::vector<GameReach> found;
        if (standard_) found = index_->GamesReaching(*standard_, false);
        if (chess960_) found = Merged(std::move(found), index_->GamesReaching(*chess960_, true));
        auto reach = std::make_shared<PositionReach>();
        reach->games.reserve(found.size());
        reach->halfMoves.reserve(found.size());
        for (const GameReach& game : found) {
            // The index counts games from 1, the lists from 0. Both vectors grow together, so one
            // place serves for both.
            reach->games.push_back(uint32_t(game.game - 1));
            reach->halfMoves.push_back(game.halfMove);
        }
        return reach;
    }

    // Null for one that finds nothing, as on a bad FEN.
    const PositionIndex* const index_;
    // Empty for a kind of game as which the FEN does not read; that kind is then not searched.
    const std::optional<Position> standard_, chess960_;
    // Guards reach_ alone, as the other members are const.
    mutable std::mutex mutex_;
    std::shared_ptr<const PositionReach> reach_;
};

void PositionFilter::Forget() {
    state_ = State::None;
    fen_.clear();
    note_.clear();
    lookup_.reset();
}

void PositionFilter::Ask(std::string_view fen) {
    fen = Trimmed(fen);
    // Only a found term is kept as it is. One that was waiting is worked through again, so asking
    // the same FEN once the index is ready brings the games.
    if (state_ == State::Found && fen == fen_) return;
    Forget();
    if (fen.empty()) return;
    fen_ = fen;
    // The FEN is read as a position of a standard game and of a Chess960 game: the games of
    // either kind that reach it are found.
    Position standard, chess960;
    // The fault of the standard reading is kept to explain the failure, but it counts as one only
    // if the Chess960 reading fails too.
    const FenFault fault = ReadPositionFen(fen, false, standard);
    const bool readsAs960 = ReadPositionFen(fen, true, chess960) == FenFault::None;
    if (fault != FenFault::None && !readsAs960) {
        state_ = State::BadFen;
        note_ = std::string("The FEN after position: does not read: ") + ExplainFenFault(fault);
        lookup_ = std::make_shared<Lookup>(nullptr, std::nullopt, std::nullopt);
        return;
    }
    if (!index_ || !index_->Ready()) {
        state_ = State::Waiting;
        note_ = "Indexing the file's positions; the games that reach this one follow";
        // A lookup without an index finds no games, whereas no lookup at all would make Among
        // return an empty function, as when nothing is asked.
        lookup_ = std::make_shared<Lookup>(nullptr, std::nullopt, std::nullopt);
        return;
    }
    lookup_ = std::make_shared<Lookup>(
        index_, fault == FenFault::None ? std::optional(standard) : std::nullopt,
        readsAs960 ? std::optional(chess960) : std::nullopt);
    state_ = State::Found;
    note_ = "Reached at: the half-move where each reaches the position";
}

std::function<GameFilter::Games()> PositionFilter::Among() const {
    if (!lookup_) return {};
    // The function holds the lookup itself, not the filter, and may run after the filter has moved
    // on. The index is held only by a plain pointer, so it must outlast the function.
    return [lookup = lookup_] { return lookup->Games(); };
}

// Null until a search has run the lookup; a bad FEN or an index not yet ready gives an empty
// result at once.
std::shared_ptr<const PositionReach> PositionFilter::Reach() const {
    return lookup_ ? lookup_->Found() : nullptr;
}
