#include "shown_score.h"

#include <algorithm>

#include "glyphs.h"
#include "platform/text_positions.h"
#include "variation_tree.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWordCharacter(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Writes the movetext as it is shown, noting where each of its bytes went.
class ScoreWriter {
  public:
    ScoreWriter(std::string_view movetext, std::string& out, std::vector<size_t>& shownAt)
        : text(movetext), out(out), shownAt(shownAt), utf8(DecodesAsUtf8(movetext)) {}

    void Run() {
        shownAt.assign(text.size() + 1, 0);
        for (size_t at = 0; at < text.size(); ++at) {
            shownAt[at] = out.size();
            const char c = text[at];
            switch (mode) {
            case Mode::Moves:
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
            if (c == '\n') out.push_back('\r');
            AppendAsUtf8(out, text.substr(at, 1), utf8);
        }
        shownAt[text.size()] = out.size();
    }

  private:
    enum class Mode { Moves, BraceComment, LineComment };

    // Writes the sign of the glyph at at, if it has one, and moves at to its last digit.
    bool WroteGlyph(size_t& at) {
        size_t end = at + 1;
        long nag = 0;
        while (end < text.size() && IsDigit(text[end]) && nag < 1000) nag = nag * 10 + (text[end++] - '0');
        const char* symbol = end > at + 1 ? GlyphSymbol(nag) : nullptr;
        // A glyph glued to a word is left as written.
        if (!symbol || (end < text.size() && IsWordCharacter(text[end]))) return false;
        out.append(symbol);
        for (size_t digit = at + 1; digit < end; ++digit) shownAt[digit] = out.size();
        at = end - 1;
        return true;
    }

    std::string_view text;
    std::string& out;
    std::vector<size_t>& shownAt;
    const bool utf8;
    Mode mode = Mode::Moves;
};

} // namespace

ShownScore::ShownScore(std::string_view movetext, const VariationTree& tree) {
    ScoreWriter(movetext, text_, shownAt_).Run();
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
    mainLine_.resize(tree.lines.empty() ? 0 : tree.MainLine().moves.size());
    for (size_t index = 0; index < moves_.size(); ++index) {
        if (!moves_[index].InVariation()) mainLine_[moves_[index].move] = index;
    }
}

const ScoreMove* ShownScore::MainLineMove(int halfMove) const {
    if (halfMove < 1 || static_cast<size_t>(halfMove) > mainLine_.size()) return nullptr;
    return &moves_[mainLine_[static_cast<size_t>(halfMove) - 1]];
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
