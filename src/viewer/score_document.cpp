#include "score_document.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "embedded_commands.h"
#include "gamestart.h"
#include "glyphs.h"
#include "platform/text_positions.h"
#include "variation_tree.h"

namespace {

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool EndsWord(char c) {
    return IsBlankByte(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == ';' || c == '$';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsResult(std::string_view word) {
    return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

// "12." or "12...": a move number of the file, which the score writes afresh.
bool IsMoveNumber(std::string_view word) {
    size_t digits = 0;
    while (digits < word.size() && IsDigit(word[digits])) ++digits;
    if (digits == 0) return false;
    return std::all_of(word.begin() + static_cast<std::ptrdiff_t>(digits), word.end(),
                       [](char c) { return c == '.'; });
}

class ScoreReader {
  public:
    ScoreReader(std::string_view movetext, const VariationTree& tree, const GameStart& start,
                std::span<const TextRange> own, std::vector<ScoreRun>& runs)
        : text(movetext), start(start), own(own), runs(runs), utf8(DecodesAsUtf8(movetext)) {
        for (size_t line = 0; line < tree.lines.size(); ++line) {
            const MoveLine& moves = tree.lines[line];
            for (size_t move = 0; move < moves.moves.size(); ++move) {
                movesAt[moves.moves[move].offset] = {static_cast<int>(line), static_cast<int>(move),
                                                     moves.HalfMoveOf(move)};
            }
        }
    }

    void Run() {
        size_t at = 0;
        while (at < text.size()) {
            const char c = text[at];
            tokenAt = at;
            if (movesAt.contains(at)) {
                // What the replay took for a move, even a stray sign or blank of the file's.
                at = ReadWord(at);
            } else if (IsBlankByte(c)) {
                ++at;
            } else if (c == '{') {
                // A comment never swallows what the replay read as a move.
                const size_t close = std::min(text.find('}', at), NextMoveAfter(at));
                AddComment(text.substr(at + 1, close - at - 1), true);
                at = close + (close < text.size() && text[close] == '}' && !movesAt.contains(close));
            } else if (c == ';') {
                const size_t end = std::min(text.find('\n', at), NextMoveAfter(at));
                AddComment(text.substr(at + 1, end - at - 1), false);
                at = end;
            } else if (c == '%' && (at == 0 || text[at - 1] == '\n')) {
                at = std::min(text.find('\n', at), NextMoveAfter(at));
            } else if (c == '(') {
                Add(ScoreRun::Kind::Open, "(");
                ++depth;
                interrupted = true;
                ++at;
            } else if (c == ')') {
                if (depth > 0) {
                    --depth;
                    Add(ScoreRun::Kind::Close, ")").joined = true;
                }
                interrupted = true;
                ++at;
            } else if (c == '}') {
                ++at;
            } else {
                at = ReadWord(at);
            }
        }
    }

  private:
    struct TreeMove {
        int line;
        int move;
        int halfMove;
    };

    // Where the next move of the tree after at begins, or the text's end.
    size_t NextMoveAfter(size_t at) const {
        const auto next = movesAt.upper_bound(at);
        return next == movesAt.end() ? text.size() : next->first;
    }

    size_t ReadWord(size_t from) {
        if (!movesAt.contains(from)) {
            if (const size_t move = MoveAfterNumber(from); move != from) return move;
        }
        // A move of the tree begins a word of its own, though the file runs it into the last.
        const size_t limit = NextMoveAfter(from);
        size_t end = from + 1;
        if (text[from] == '$') {
            while (end < limit && IsDigit(text[end])) ++end;
            size_t glyphEnd = 0;
            if (const char* sign = GlyphSignAt(text, from, glyphEnd); sign && glyphEnd == end) {
                const std::string_view judging = "!?";
                Add(ScoreRun::Kind::Glyph, sign).joined =
                    std::string_view(sign).find_first_not_of(judging) == std::string_view::npos;
                interrupted = true;
                return end;
            }
        }
        while (end < limit && !EndsWord(text[end])) ++end;
        const std::string_view word = text.substr(from, end - from);
        if (const auto found = movesAt.find(from); found != movesAt.end()) {
            AddMove(word, found->second);
        } else if (depth == 0 && IsResult(word)) {
            Add(ScoreRun::Kind::Result, std::string(word));
        } else if (IsMoveNumber(word) && !movesAt.empty()) {
            writtenNumber = word;
        } else {
            // A game without a move to read (another variant, a set-up that cannot be read)
            // keeps its text as written, numbers and all.
            Add(ScoreRun::Kind::Text, Utf8(word));
            interrupted = true;
        }
        return end;
    }

    // Where the move of "12.e4" begins, a number written against it; from itself for any other
    // word. A game without moves to read keeps it as written.
    size_t MoveAfterNumber(size_t from) {
        size_t at = from;
        while (at < text.size() && IsDigit(text[at])) ++at;
        if (at == from || movesAt.empty()) return from;
        const size_t digits = at;
        while (at < text.size() && text[at] == '.') ++at;
        if (at == digits || at == text.size() || EndsWord(text[at]) || NextMoveAfter(from) < at)
            return from;
        writtenNumber = text.substr(from, at - from);
        return at;
    }

    // The score writes the numbers afresh, but keeps one that the file gets wrong, where the
    // replay stops.
    void AddMove(std::string_view word, const TreeMove& move) {
        const bool white = start.IsWhiteMove(move.halfMove);
        const int number = start.MoveNumberOf(move.halfMove);
        if (!writtenNumber.empty() && NumberOf(writtenNumber) != number) {
            Add(ScoreRun::Kind::MoveNumber, std::string(writtenNumber));
        } else if (white || interrupted) {
            Add(ScoreRun::Kind::MoveNumber, std::to_string(number) + (white ? "." : "..."));
        }
        writtenNumber = {};
        ScoreRun& run = Add(ScoreRun::Kind::Move, Utf8(word));
        run.line = move.line;
        run.move = move.move;
        interrupted = false;
    }

    // A comment of embedded commands alone is data, not an interruption.
    void AddComment(std::string_view comment, bool mayHoldCommands) {
        std::string_view prose = comment;
        if (mayHoldCommands && RemoveEmbeddedCommands(comment, withoutCommands))
            prose = withoutCommands;
        std::string words;
        for (size_t at = 0; at < prose.size();) {
            while (at < prose.size() && IsBlankByte(prose[at])) ++at;
            const size_t end = std::find_if(prose.begin() + static_cast<std::ptrdiff_t>(at),
                                            prose.end(), IsBlankByte) -
                               prose.begin();
            if (end > at) {
                if (!words.empty()) words += ' ';
                AppendAsUtf8(words, prose.substr(at, end - at), utf8);
            }
            at = end;
        }
        if (words.empty()) return;
        Add(ScoreRun::Kind::Comment, std::move(words));
        interrupted = true;
    }

    static long NumberOf(std::string_view written) {
        long number = 0;
        for (size_t at = 0; at < written.size() && IsDigit(written[at]) && number < 100'000'000; ++at)
            number = number * 10 + (written[at] - '0');
        return number;
    }

    ScoreRun& Add(ScoreRun::Kind kind, std::string runText) {
        if (kind != ScoreRun::Kind::MoveNumber && kind != ScoreRun::Kind::Move) writtenNumber = {};
        ScoreRun& run = runs.emplace_back();
        run.kind = kind;
        run.text = std::move(runText);
        run.depth = depth;
        run.own = IsOwn(tokenAt);
        return run;
    }

    bool IsOwn(size_t at) const {
        const auto after =
            std::upper_bound(own.begin(), own.end(), at, [](size_t offset, const TextRange& range) {
                return offset < range.from;
            });
        return after != own.begin() && std::prev(after)->Holds(at);
    }

    std::string Utf8(std::string_view word) const {
        std::string out;
        AppendAsUtf8(out, word, utf8);
        return out;
    }

    std::string_view text;
    const GameStart& start;
    const std::span<const TextRange> own;
    std::vector<ScoreRun>& runs;
    const bool utf8;
    std::map<size_t, TreeMove> movesAt;
    int depth = 0;
    // Where the word or sign read now begins.
    size_t tokenAt = 0;
    // The number the file writes before the move to come, if any.
    std::string_view writtenNumber;
    // Whether the next move needs its number though it is Black's: at the start of a line, and
    // after a comment, a variation or a glyph.
    bool interrupted = true;
    std::string withoutCommands;
};

} // namespace

ScoreDocument::ScoreDocument(std::string_view movetext, const VariationTree& tree,
                             const GameStart& start, std::span<const TextRange> own) {
    ScoreReader(movetext, tree, start, own, runs_).Run();
}

int ScoreDocument::RunOfMove(int line, int move) const {
    const auto found = std::find_if(runs_.begin(), runs_.end(), [&](const ScoreRun& run) {
        return run.kind == ScoreRun::Kind::Move && run.line == line && run.move == move;
    });
    return found == runs_.end() ? -1 : static_cast<int>(found - runs_.begin());
}

std::string ScoreDocument::PlainText() const {
    std::string text;
    for (const ScoreRun& run : runs_) {
        if (!text.empty() && text.back() != '(' && !run.joined) text += ' ';
        text += run.text;
    }
    return text;
}
