/*
 * Rewrites a game in a uniform layout: the tags in a fixed order, then the moves in standard
 * notation with fresh numbers, on lines of limited width. The movetext is walked once; each move
 * is replayed on a position, and the legal move leading to the same board supplies the notation.
 * Open variations form a stack of line states, so that closing one resumes the line around it. The
 * movetext has to go first, because the result it yields is the fallback for the Result tag,
 * though its text is put out after the tags.
 */
#include "pgn_writer.h"

#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "gamestart.h"
#include "legal_moves.h"
#include "loose_reading.h"
#include "tag_pairs.h"
#include "token_cut.h"

namespace {

constexpr std::array<std::string_view, 7> SevenTagRoster = {"Event", "Site",  "Date",  "Round",
                                                            "White", "Black", "Result"};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Lays tokens out in lines of at most PgnLineWidth characters, one blank between them.
class LineFiller {
  public:
    // glued: no blank before the token, as after an opening parenthesis.
    void Add(std::string_view token, bool glued = false) {
        // With three characters left on the line a token of two still fits behind its blank, while
        // one of three starts the next line. A token longer than the width is not split but gets a
        // line of its own.
        const bool blank = !line_.empty() && !glued && !glueNext_;
        if (!line_.empty() && line_.size() + (blank ? 1 : 0) + token.size() > PgnLineWidth)
            Break();
        else if (blank)
            line_ += ' ';
        line_ += token;
        glueNext_ = false;
    }
    void GlueNext() { glueNext_ = true; }
    // What stands to the end of its line, as a rest-of-line comment, ends the line.
    void Break() {
        text_ += line_;
        text_ += '\n';
        line_.clear();
    }
    std::string Finish() {
        // Breaking an empty line would add a blank one at the end.
        if (!line_.empty()) Break();
        return std::move(text_);
    }

  private:
    std::string text_;
    std::string line_;
    bool glueNext_ = false;
};

// A line being written: the position before its last move and after it.
struct LineState {
    Position before;
    Position now;
    int halfMove = 1; // of the next move
    // Once a move cannot be made this stays false, and the rest of the line is copied as written.
    bool playable = true;
    bool numberDue = true; // a move of Black's needs its number
};

bool SameBoard(const Position& a, const Position& b) {
    return a.tomove == b.tomove && std::memcmp(a.board, b.board, sizeof a.board) == 0 &&
           std::memcmp(a.color, b.color, sizeof a.color) == 0;
}

// The length of the move number with its full stops that token begins with, 0 for none.
size_t MoveNumberLength(std::string_view token) {
    // For "12.Nf3" this gives 3, for "12..." 5, and for "12" or "1-0" 0, as a full stop must
    // follow the digits.
    size_t digits = 0;
    while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
        ++digits;
    size_t end = digits;
    while (end < token.size() && token[end] == '.') ++end;
    return digits > 0 && end > digits ? end : 0;
}

bool IsMoveNumber(std::string_view token) {
    return !token.empty() && token.find_first_not_of("0123456789.") == std::string_view::npos &&
           std::isdigit(static_cast<unsigned char>(token[0]));
}

class MovetextWriter {
  public:
    // Only a reference to start is kept, so it has to outlive the writer.
    MovetextWriter(const GameStart& start) : start_(start) {
        LineState main;
        main.now = start.setUp.position;
        main.before = main.now;
        main.playable = start.Playable();
        lines_.push_back(main);
    }

    // Writes movetext; returns its result token, empty when it has none.
    std::string Write(std::string_view text) {
        std::string result;
        size_t at = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (IsBlank(c)) {
                ++at;
            } else if (c == '{') {
                const size_t close = text.find('}', at);
                const size_t end = close == std::string_view::npos ? text.size() : close;
                Comment(text.substr(at + 1, end - at - 1));
                at = end + 1;
            } else if (c == ';') {
                const size_t end = std::min(text.find('\n', at), text.size());
                // Kept as one token however long, because a line break inside would turn its tail
                // into movetext.
                std::string rest(text.substr(at, end - at));
                while (!rest.empty() && IsBlank(rest.back())) rest.pop_back();
                filler_.Add(rest);
                filler_.Break();
                Top().numberDue = true;
                at = end;
            } else if (c == '%' && (at == 0 || text[at - 1] == '\n')) {
                // An escape line belongs to the program that wrote it.
                at = std::min(text.find('\n', at), text.size());
            } else if (c == '(') {
                OpenVariation();
                ++at;
            } else if (c == ')') {
                CloseVariation();
                ++at;
            } else {
                // Starting one past at guarantees progress and lets "$5" hold its own sign, while
                // "e4$1" still splits in two.
                size_t end = at + 1;
                while (end < text.size() && !IsBlank(text[end]) &&
                       !std::strchr("{}();$", text[end]))
                    ++end;
                const std::string_view token = text.substr(at, end - at);
                const size_t number = MoveNumberLength(token);
                // A number alone, as "12.", is not split here; it goes on below and is dropped,
                // since Move writes the numbers anew.
                if (number > 0 && number < token.size()) {
                    // A move written straight behind its number: "12.Nf3".
                    at += number;
                    continue;
                }
                at = end;
                if (PTermToken(token) || !StandardResultOf(token).empty()) {
                    // The last result wins, and it is not laid out here: the caller adds it behind
                    // everything else.
                    result = PTermToken(token) ? token : StandardResultOf(token);
                } else if (token[0] == '$') {
                    filler_.Add(token);
                } else if (!IsMoveNumber(token) && !IsEnPassantMark(token) && token != "e.p.") {
                    Move(token);
                }
            }
        }
        while (lines_.size() > 1) CloseVariation();
        return result;
    }

    LineFiller& Filler() { return filler_; }

  private:
    LineState& Top() { return lines_.back(); }

    void Comment(std::string_view comment) {
        // Words are laid out one by one so that a long comment can wrap; runs of blanks and line
        // ends shrink to one separator. The braces stick to the outer words: "{ good move }"
        // becomes "{good" and "move}".
        std::vector<std::string_view> words;
        size_t at = 0;
        while (at < comment.size()) {
            while (at < comment.size() && IsBlank(comment[at])) ++at;
            const size_t from = at;
            while (at < comment.size() && !IsBlank(comment[at])) ++at;
            if (at > from) words.push_back(comment.substr(from, at - from));
        }
        if (words.empty()) {
            filler_.Add("{}");
        } else {
            for (size_t i = 0; i < words.size(); ++i) {
                std::string word = i == 0 ? "{" : "";
                word += words[i];
                if (i + 1 == words.size()) word += '}';
                filler_.Add(word);
            }
        }
        Top().numberDue = true;
    }

    void OpenVariation() {
        // After 1. e4 e5 the next half-move is 3, so the variation starts at 2 with the position
        // after e4, and its first move is written as "1... c5". The copy leaves the outer line as
        // it was.
        LineState variation = Top();
        // It stands for the line's last move: from the position before it.
        variation.now = variation.before;
        variation.halfMove = std::max(1, variation.halfMove - 1);
        variation.numberDue = true;
        lines_.push_back(variation);
        filler_.Add("(");
        filler_.GlueNext();
    }

    // Write calls this at the end for variations left open, so the parentheses written are paired.
    void CloseVariation() {
        if (lines_.size() == 1) return; // a parenthesis that opens nothing
        lines_.pop_back();
        filler_.Add(")", true);
        // The pop has made the outer line the top, so its next move gets a number again, as in "1.
        // e4 (1. d4) 1... e5".
        Top().numberDue = true;
    }

    void Move(std::string_view token) {
        // "exd5+!?" splits into "exd5" and "!?"; the check sign is dropped from the name, and the
        // glyphs are put back behind the new notation.
        size_t nameEnd = token.size();
        while (nameEnd > 0 && std::strchr("!?", token[nameEnd - 1])) --nameEnd;
        const std::string_view glyphs = token.substr(nameEnd);
        while (nameEnd > 0 && std::strchr("+#", token[nameEnd - 1])) --nameEnd;
        const std::string_view name = token.substr(0, nameEnd);

        LineState& line = Top();
        std::string written(token);
        if (line.playable) {
            // Tried on a copy, so that a move that fails leaves the line's position alone.
            Position after = line.now;
            const MoveReading reading{start_.chess960, lines_.size() > 1, true};
            const MadeAs made = MakeGameMove(after, name, reading);
            if (made == MadeAs::NotMade) {
                line.playable = false;
            } else {
                written = made == MadeAs::NullMove ? "--" : SanOf(line.now, after);
                written += glyphs;
                // The old position must be saved first, or a variation would start after the move
                // it replaces.
                line.before = line.now;
                line.now = after;
            }
        }
        // A move number stays on the line of its move.
        std::string numbered;
        if (start_.IsWhiteMove(line.halfMove) || line.numberDue) {
            numbered = std::to_string(start_.MoveNumberOf(line.halfMove));
            numbered += start_.IsWhiteMove(line.halfMove) ? ". " : "... ";
        }
        numbered += written;
        filler_.Add(numbered);
        ++line.halfMove;
        line.numberDue = false;
    }

    static std::string SanOf(const Position& before, const Position& after) {
        for (const MoveAndResult& legal : LegalMovesWithResults(before))
            if (SameBoard(legal.after, after)) return WriteSan(before, legal.move, legal.after);
        return {};
    }

    const GameStart& start_;
    std::vector<LineState> lines_;
    LineFiller filler_;
};

} // namespace

std::string WritePgnGame(std::string_view gameText, std::string_view movetext) {
    const GameStart start = ReadGameStart(gameText);
    MovetextWriter writer(start);
    std::string result = writer.Write(movetext);

    std::vector<TagPair> tags;
    ForEachTagPair(gameText, [&](const TagPair& tag) { tags.push_back(tag); });
    // The first tag of a name counts when it is repeated.
    const auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
        for (const TagPair& tag : tags)
            if (tag.name == name) return tag.value;
        return std::nullopt;
    };
    // The movetext's own result goes before the tag, and "*" stands in when neither has one.
    if (result.empty()) result = valueOf("Result").value_or("*");

    std::string out;
    const auto writeTag = [&out](std::string_view name, std::string_view value) {
        out += '[';
        out += name;
        out += " \"";
        out += value;
        out += "\"]\n";
    };
    for (std::string_view name : SevenTagRoster) {
        std::string_view fallback = name == "Date" ? "????.??.??" : "?";
        if (name == "Result") fallback = result;
        writeTag(name, valueOf(name).value_or(fallback));
    }
    for (const TagPair& tag : tags) {
        bool roster = false;
        for (std::string_view name : SevenTagRoster) roster = roster || tag.name == name;
        if (!roster && !tag.name.empty()) writeTag(tag.name, tag.value);
    }
    out += '\n';
    writer.Filler().Add(result);
    out += writer.Filler().Finish();
    return out;
}
