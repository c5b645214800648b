#include "shown_score.h"

#include <algorithm>

#include "embedded_commands.h"
#include "glyphs.h"
#include "platform/text_positions.h"
#include "read_limits.h"
#include "variation_tree.h"

namespace {

// Writes the movetext as it is shown, noting where each of its bytes went. Embedded commands
// such as [%clk] are data, not words: they are left out, and a comment of commands alone goes
// whole. A line longer than a file of the usual width holds is broken at a blank; one of the
// file's lines that is only a little longer is kept whole, since breaking it would leave a move
// alone on a line of its own.
class ScoreWriter {
  public:
    ScoreWriter(std::string_view movetext, std::string& out, std::vector<size_t>& shownAt)
        : text(movetext), out(out), shownAt(shownAt), utf8(DecodesAsUtf8(movetext)) {}

    // Between the annotations stand the tokens, written as they are.
    void Run(const std::vector<AnnotationSpan>& annotations) {
        shownAt.assign(text.size() + 1, 0);
        size_t at = 0;
        for (const AnnotationSpan& annotation : annotations) {
            WriteAsItIs(at, annotation.from);
            at = WriteAnnotation(annotation);
        }
        WriteAsItIs(at, text.size());
        Assign(text.size());
    }

  private:
    enum class Mode { Moves, BraceComment, LineComment };
    static constexpr int LongestLine = 80;
    static constexpr int LongestKeptLine = 90;
    static constexpr size_t None = static_cast<size_t>(-1);

    // Returns where the text goes on behind what was written.
    size_t WriteAnnotation(const AnnotationSpan& annotation) {
        size_t at = annotation.from;
        Assign(at);
        switch (text[at]) {
        case '(':
            return WriteVariation(annotation.from, annotation.to);
        case '{':
            if (WroteCommentWithoutCommands(at)) return at + 1;
            break;
        case '$':
            // Whatever the glyph runs into, up to a blank, goes with it.
            if (WroteGlyph(at)) ++at;
            break;
        default:
            break;
        }
        WriteAsItIs(at, annotation.to);
        return annotation.to;
    }

    void WriteAsItIs(size_t from, size_t to) {
        for (size_t at = from; at < to; ++at) {
            Assign(at);
            Put(at, text[at]);
        }
    }

    // Inside a variation the engine cuts no tokens: it passes over brace and rest-of-line
    // comments to find the closing parenthesis, and so does this.
    size_t WriteVariation(size_t from, size_t to) {
        Mode mode = Mode::Moves;
        size_t at = from;
        for (; at < to; ++at) {
            Assign(at);
            const char c = text[at];
            switch (mode) {
            case Mode::Moves:
                if (c == '{' && WroteCommentWithoutCommands(at)) continue;
                if (c == '{') mode = Mode::BraceComment;
                if (c == ';') mode = Mode::LineComment;
                if (c == '$' && WroteGlyph(at)) continue;
                break;
            case Mode::BraceComment:
                if (c == '}') mode = Mode::Moves;
                break;
            case Mode::LineComment:
                if (c == '\n') mode = Mode::Moves;
                break;
            }
            Put(at, c);
        }
        return at;
    }

    void Assign(size_t at) {
        shownAt[at] = out.size();
        assigned = at + 1;
    }

    // Writes the character c of the movetext's byte at; c is a byte of UTF-8 already when
    // the sign of a glyph is written.
    void Put(size_t at, char c, bool isUtf8 = false) {
        if (c == '\n') {
            out.append("\r\n");
            column = 0;
            blankOut = None;
            return;
        }
        // A move number stays on the line of its move.
        if (c == ' ' && (out.empty() || out.back() != '.')) {
            blankOut = out.size();
            blankAt = at;
        }
        const size_t written = out.size();
        AppendAsUtf8(out, std::string_view(&c, 1), utf8 || isUtf8);
        column += CharactersIn(written);
        if (column > LongestLine && blankOut != None && FileLineTooLong(at)) BreakAtBlank();
    }

    // Whether the file's line that holds the byte at goes on past the longest line kept whole.
    bool FileLineTooLong(size_t at) {
        if (fileLineEnd <= at) fileLineEnd = std::min(text.find('\n', at), text.size());
        return column + static_cast<int>(fileLineEnd - at - 1) > LongestKeptLine;
    }

    // The characters written from byte from of out on: out is UTF-8 whatever the movetext.
    int CharactersIn(size_t from) const {
        return static_cast<int>(std::count_if(out.begin() + static_cast<std::ptrdiff_t>(from),
                                              out.end(), [](char c) {
                                                  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                                              }));
    }

    // The last blank of the line becomes its end.
    void BreakAtBlank() {
        out[blankOut] = '\r';
        out.insert(blankOut + 1, 1, '\n');
        for (size_t at = blankAt + 1; at < assigned; ++at) ++shownAt[at];
        column = CharactersIn(blankOut + 2);
        blankOut = None;
    }

    // For a brace comment with commands in it, at its opening brace: writes it without them,
    // or leaves it out with the blanks after it when nothing else is left, and moves at to its
    // last byte.
    bool WroteCommentWithoutCommands(size_t& at) {
        const size_t close = std::min(text.find('}', at), text.size());
        if (!RemoveEmbeddedCommands(text.substr(at + 1, close - at - 1), prose)) return false;
        size_t last = std::min(close, text.size() - 1);
        if (IsBlank(prose)) {
            while (last + 1 < text.size() && (text[last + 1] == ' ' || text[last + 1] == '\t'))
                ++last;
            for (size_t inside = at; inside <= last; ++inside) Assign(inside);
        } else {
            Put(at, '{');
            for (char c : prose) Put(at, c);
            for (size_t inside = at + 1; inside <= last; ++inside) Assign(inside);
            if (close < text.size()) Put(close, '}');
        }
        at = last;
        return true;
    }

    // Writes the sign of the glyph at at, if it has one, and moves at to its last digit.
    bool WroteGlyph(size_t& at) {
        size_t end = 0;
        const char* symbol = GlyphSignAt(text, at, end);
        if (!symbol) return false;
        for (const char* c = symbol; *c; ++c) Put(at, *c, true);
        for (size_t digit = at + 1; digit < end; ++digit) Assign(digit);
        at = end - 1;
        return true;
    }

    std::string_view text;
    std::string& out;
    std::vector<size_t>& shownAt;
    const bool utf8;
    size_t assigned = 0;     // the bytes of the movetext given a place so far
    int column = 0;          // characters on the line being written
    size_t blankOut = None;  // the line's last blank in out, if any
    size_t blankAt = 0;      // its byte in the movetext
    size_t fileLineEnd = 0;  // the end of the file's line being written
    std::string prose;       // a comment without its commands
};

} // namespace

void CutForPane(std::string& text) {
    if (text.size() <= LongestShownText) return;
    size_t cut = text.rfind("\r\n", LongestShownText);
    if (cut == std::string::npos || cut < LongestShownText / 2) {
        cut = LongestShownText;
        // Not inside a character of UTF-8.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    const std::string more = SizeInWords(text.size() - cut);
    text.resize(cut);
    text += "\r\n\r\n\u2026 " + more + " more, not shown; Copy Game copies the game whole.";
}

ShownScore::ShownScore(std::string_view movetext, const VariationTree& tree) {
    ScoreWriter(movetext, text_, shownAt_).Run(tree.annotations);
    const size_t shownWhole = text_.size();
    CutForPane(text_);
    for (size_t line = 0; line < tree.lines.size(); ++line) {
        const MoveLine& moves = tree.lines[line];
        for (size_t move = 0; move < moves.moves.size(); ++move) {
            const WrittenMove& written = moves.moves[move];
            moves_.push_back({ShownOffset(written.offset),
                              ShownOffset(written.offset + written.writtenLength), line, move,
                              moves.HalfMoveOf(move)});
        }
    }
    std::sort(moves_.begin(), moves_.end(),
              [](const ScoreMove& a, const ScoreMove& b) { return a.from < b.from; });
    if (text_.size() != shownWhole) {
        const auto cut = text_.rfind("\r\n\r\n");
        moves_.erase(std::find_if(moves_.begin(), moves_.end(),
                                  [&](const ScoreMove& move) { return move.to > cut; }),
                     moves_.end());
    }
    size_t mainLineMoves = 0;
    for (const ScoreMove& move : moves_) mainLineMoves += !move.InVariation();
    mainLine_.resize(mainLineMoves);
    for (size_t index = 0; index < moves_.size(); ++index) {
        if (!moves_[index].InVariation()) mainLine_[moves_[index].move] = index;
    }
}

const ScoreMove* ShownScore::MainLineMove(int halfMove) const {
    if (halfMove < 1 || static_cast<size_t>(halfMove) > mainLine_.size()) return nullptr;
    return &moves_[mainLine_[static_cast<size_t>(halfMove) - 1]];
}

const ScoreMove* ShownScore::LineMove(size_t line, size_t move) const {
    const auto found = std::find_if(moves_.begin(), moves_.end(), [&](const ScoreMove& at) {
        return at.line == line && at.move == move;
    });
    return found == moves_.end() ? nullptr : &*found;
}

const ScoreMove* ShownScore::MoveAt(size_t offset) const {
    const auto after = std::upper_bound(moves_.begin(), moves_.end(), offset,
                                        [](size_t at, const ScoreMove& move) { return at < move.from; });
    if (after == moves_.begin()) return nullptr;
    const ScoreMove& move = *(after - 1);
    return offset < move.to ? &move : nullptr;
}

size_t ShownScore::ShownOffset(size_t movetextOffset) const {
    if (shownAt_.empty()) return 0;
    return shownAt_[std::min(movetextOffset, shownAt_.size() - 1)];
}
