#include "variation_tree.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "charset.h"
#include "pape.h"

namespace {

constexpr CharSet BetweenTokens = MakeCharSet(" \t\n\r.+#!?");
// Inside a variation the engine cuts no tokens; these end a move there.
constexpr CharSet TokenEndInVariation = MakeCharSet(" \t\n\r.+#!?(){;$");

size_t Find(std::string_view text, size_t from, char c) {
    const size_t found = text.find(c, from);
    return found == std::string_view::npos ? text.size() : found;
}

class TreeBuilder {
  public:
    explicit TreeBuilder(std::string_view text) : text(text) { tree.lines.emplace_back(); }

    // Reads the variations among the main line's annotations before offset.
    void ReadAnnotationsBefore(size_t offset) {
        const std::vector<AnnotationSpan>& read = tree.annotations;
        for (; next < read.size() && read[next].from < offset; ++next) {
            if (text[read[next].from] == '(') ReadVariation(read[next].from);
        }
    }

    void AddMainLineMove(size_t offset, size_t nameLength) { AddMove(0, offset, nameLength); }

    std::vector<AnnotationSpan>& Annotations() { return tree.annotations; }
    void SetChess960(bool chess960) { tree.chess960 = chess960; }
    VariationTree Take() { return std::move(tree); }

  private:
    // Reads the variation that opens at open, with those nested in it, without recursion:
    // the open lines are held on a stack of their own. Parentheses inside brace and
    // rest-of-line comments do not count, as the engine counts them. Returns the offset behind
    // its closing parenthesis, or the text's size when it is left open.
    size_t ReadVariation(size_t open) {
        openLines.assign(1, OpenLine(0));
        tooDeep = 0;
        size_t at = open + 1;
        while (at < text.size()) {
            const char c = text[at];
            if (Contains(BetweenTokens, c)) {
                ++at;
                continue;
            }
            switch (c) {
            case '(':
                // Past the limit only the depth is counted, so that the rest is passed over.
                if (tooDeep > 0 || openLines.size() == DeepestNesting) {
                    if (tooDeep++ == 0 && tree.tooDeepAt == VariationTree::NoneTooDeep)
                        tree.tooDeepAt = at;
                } else {
                    openLines.push_back(OpenLine(openLines.back()));
                }
                ++at;
                break;
            case ')':
                if (tooDeep > 0) {
                    --tooDeep;
                    ++at;
                    break;
                }
                openLines.pop_back();
                if (openLines.empty()) return at + 1;
                ++at;
                break;
            case '{':
                at = std::min(Find(text, at + 1, '}') + 1, text.size());
                break;
            case ';':
                at = Find(text, at + 1, '\n');
                break;
            case '$':
                ++at;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
                break;
            default:
                if (tooDeep > 0)
                    at = FindFirstOf(text, at, TokenEndInVariation);
                else
                    at = ReadToken(openLines.back(), at);
                break;
            }
        }
        return text.size();
    }

    // A move of the line, or a move number or result, which a variation passes over.
    size_t ReadToken(int line, size_t from) {
        const size_t end = FindFirstOf(text, from, TokenEndInVariation);
        token.assign(text.substr(from, end - from));
        // An "e.p." behind a move is no move of its own.
        if (!IsMoveNumber(token.c_str()) && !PTermToken(token.c_str()) && !IsEnPassantMark(token))
            AddMove(line, from, end - from);
        return end;
    }

    int OpenLine(int parent) {
        const MoveLine& from = tree.lines[static_cast<size_t>(parent)];
        MoveLine line;
        line.parent = parent;
        line.movesBefore = std::max(static_cast<int>(from.moves.size()) - 1, 0);
        line.firstHalfMove = from.firstHalfMove + line.movesBefore;
        tree.lines.push_back(std::move(line));
        return static_cast<int>(tree.lines.size() - 1);
    }

    void AddMove(int line, size_t offset, size_t nameLength) {
        tree.lines[static_cast<size_t>(line)].moves.push_back(
            {offset, static_cast<uint32_t>(nameLength),
             static_cast<uint32_t>(WrittenTokenLength(text, offset))});
    }

    std::string_view text;
    VariationTree tree;
    std::vector<int> openLines;
    size_t tooDeep = 0; // parentheses open past the deepest nesting
    std::string token;
    size_t next = 0; // the first annotation not read yet
};

} // namespace

VariationTree BuildVariationTree(ParseAndPlayEngine& engine) {
    const std::string_view text = engine.GetSourceText();
    TreeBuilder builder(text);
    builder.SetChess960(engine.GetStart().chess960);
    engine.RecordAnnotations(&builder.Annotations());
    engine.Reset();
    // The main line's half-moves are taken as the engine's replay takes them: the first token
    // is the first move number, whatever it is; a move number makes the token after it a move;
    // a result ends the moves.
    bool over = false, moveDue = true;
    for (bool first = true; engine.GetCurrentToken(); engine.GetNextToken(), first = false) {
        const char* token = engine.GetCurrentToken();
        const size_t offset = engine.GetCurrentTokenOffset();
        const size_t length = std::strlen(token);
        builder.ReadAnnotationsBefore(offset);
        if (first) {
            over = engine.CurrentTokenIsResult();
        } else if (over) {
            continue;
        } else if (moveDue) {
            moveDue = false;
            builder.AddMainLineMove(offset, length);
        } else if (engine.CurrentTokenIsResult()) {
            over = true;
        } else if (IsMoveNumber(token)) {
            moveDue = true;
        } else {
            builder.AddMainLineMove(offset, length);
        }
    }
    builder.ReadAnnotationsBefore(text.size());
    engine.RecordAnnotations(nullptr);
    engine.Reset();
    return builder.Take();
}
