#include "annotations.h"

#include <algorithm>
#include <string_view>

#include "charset.h"
#include "crlf.h"
#include "embedded_commands.h"

namespace {

constexpr CharSet GlyphEnd = MakeCharSet(" \t\n\r");
constexpr std::string_view PieceEnd = "\r\n";

// The index of the first c at or after from, or the text's size.
size_t Find(std::span<const char> text, size_t from, char c) {
    const auto found = std::find(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), c);
    return static_cast<size_t>(found - text.begin());
}

// The index of the parenthesis that closes the one at open, or the text's size. Comments inside
// the variation are passed over whole, so parentheses in their words do not count.
size_t VariationClose(std::span<const char> text, size_t open) {
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        switch (text[at]) {
        case '(':
            ++depth;
            break;
        case ')':
            if (--depth == 0) return at;
            break;
        case '{':
            at = Find(text, at + 1, '}');
            break;
        case ';':
            at = Find(text, at + 1, '\n');
            break;
        default:
            break;
        }
        if (at == text.size()) break;
    }
    return text.size();
}

// The variation with the commands taken out of its brace comments; a comment that holds
// nothing else goes whole, with the blanks after it.
std::string_view WithoutCommands(std::string_view variation, std::string& words,
                                 std::string& prose) {
    if (variation.find("[%") == std::string_view::npos) return variation;
    words.clear();
    size_t copied = 0;
    for (size_t open = variation.find('{'); open != std::string_view::npos;
         open = variation.find('{', open + 1)) {
        const size_t close = std::min(variation.find('}', open + 1), variation.size());
        if (!RemoveEmbeddedCommands(variation.substr(open + 1, close - open - 1), prose)) {
            open = close;
            continue;
        }
        words.append(variation.substr(copied, open - copied));
        copied = std::min(close + 1, variation.size());
        if (IsBlank(prose)) {
            while (copied < variation.size() &&
                   (variation[copied] == ' ' || variation[copied] == '\n'))
                ++copied;
        } else {
            words.append("{").append(prose).append(variation.substr(close, copied - close));
        }
        open = copied - 1;
    }
    words.append(variation.substr(copied));
    return words;
}

class Gatherer {
  public:
    // With no out, annotations are only blanked, copying nothing.
    Gatherer(std::span<char> text, std::string* out, std::vector<AnnotationSpan>* read)
        : text(text), out(out), read(read) {}

    bool Run(size_t at) {
        while (at < text.size()) {
            const char c = text[at];
            if (Contains(PassedOverBetweenTokens, c)) {
                ++at;
                continue;
            }
            const size_t from = at;
            switch (c) {
            case '{':
                at = BraceComment(at);
                break;
            case ';':
                at = LineComment(at);
                break;
            case '%':
                at = EscapeLine(at);
                break;
            case '(':
                at = Variation(at);
                break;
            case '$':
                at = Glyph(at);
                break;
            default:
                return gathered;
            }
            if (read) read->push_back({from, at});
        }
        return gathered;
    }

  private:
    std::string_view View(size_t from, size_t to) const {
        return std::string_view(text.data() + from, to - from);
    }
    void Blank(size_t from, size_t to) {
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(from),
                  text.begin() + static_cast<std::ptrdiff_t>(to), ' ');
    }
    // Ends a piece that was closed before the end of the text.
    size_t Closed(size_t next, std::string_view ending) {
        if (out) out->append(ending);
        return next;
    }

    // Embedded commands are data for programs: a comment that holds nothing else gathers
    // nothing, so that the game score is not replaced by an empty-looking pane.
    size_t BraceComment(size_t open) {
        const size_t close = Find(text, open + 1, '}');
        const size_t end = close == text.size() ? close : close + 1;
        std::string_view words = View(open + 1, close);
        if (out && RemoveEmbeddedCommands(words, prose)) {
            words = prose;
            if (IsBlank(words)) {
                Blank(open, end);
                return end;
            }
        }
        gathered = true;
        if (out) AppendWithCrLf(*out, words);
        Blank(open, end);
        return close == text.size() ? close : Closed(end, PieceEnd);
    }

    size_t LineComment(size_t open) {
        gathered = true;
        const size_t lineFeed = Find(text, open + 1, '\n');
        if (out) out->append(View(open + 1, lineFeed));
        Blank(open, lineFeed);
        return lineFeed == text.size() ? lineFeed : Closed(lineFeed, PieceEnd);
    }

    // An escape line is blanked without being gathered; its line feed stays.
    size_t EscapeLine(size_t open) {
        const size_t lineFeed = Find(text, open, '\n');
        Blank(open, lineFeed);
        return lineFeed;
    }

    size_t Variation(size_t open) {
        gathered = true;
        const size_t close = VariationClose(text, open);
        const size_t end = close == text.size() ? close : close + 1;
        if (out) AppendWithCrLf(*out, WithoutCommands(View(open, end), words, prose));
        Blank(open, end);
        return close == text.size() ? end : Closed(end, PieceEnd);
    }

    size_t Glyph(size_t open) {
        gathered = true;
        const size_t end = FindFirstOf(View(0, text.size()), open + 1, GlyphEnd);
        if (out) out->append(View(open, end));
        Blank(open, end);
        return end == text.size() ? end : Closed(end, " ");
    }

    std::span<char> text;
    std::string* out;
    std::vector<AnnotationSpan>* read;
    std::string prose; // a comment's words without its commands
    std::string words; // a variation's text without its commands
    bool gathered = false;
};

} // namespace

bool GatherAnnotations(std::span<char> text, size_t from, std::string* out,
                       std::vector<AnnotationSpan>* read) {
    return Gatherer(text, out, read).Run(from);
}

size_t PassOverAnnotations(std::string_view text, size_t from) {
    const std::span<const char> span(text);
    size_t at = from;
    while (at < text.size()) {
        switch (text[at]) {
        case '{':
            at = std::min(Find(span, at + 1, '}') + 1, text.size());
            break;
        case ';':
        case '%':
            at = Find(span, at + 1, '\n');
            break;
        case '(':
            at = std::min(VariationClose(span, at) + 1, text.size());
            break;
        case '$':
            at = FindFirstOf(text, at + 1, GlyphEnd);
            break;
        default:
            if (!Contains(PassedOverBetweenTokens, text[at])) return at;
            ++at;
            break;
        }
    }
    return at;
}
