#include "annotations.h"

#include <algorithm>
#include <string_view>

#include "charset.h"
#include "crlf.h"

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

class Gatherer {
  public:
    Gatherer(std::span<char> text, std::string& out) : text(text), out(out) {}

    bool Run(size_t at) {
        while (at < text.size()) {
            const char c = text[at];
            if (Contains(PassedOverBetweenTokens, c)) {
                ++at;
                continue;
            }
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
        out.append(ending);
        return next;
    }

    size_t BraceComment(size_t open) {
        gathered = true;
        const size_t close = Find(text, open + 1, '}');
        AppendWithCrLf(out, View(open + 1, close));
        if (close == text.size()) {
            Blank(open, close);
            return close;
        }
        Blank(open, close + 1);
        return Closed(close + 1, PieceEnd);
    }

    size_t LineComment(size_t open) {
        gathered = true;
        const size_t lineFeed = Find(text, open + 1, '\n');
        out.append(View(open + 1, lineFeed));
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
        AppendWithCrLf(out, View(open, end));
        Blank(open, end);
        return close == text.size() ? end : Closed(end, PieceEnd);
    }

    size_t Glyph(size_t open) {
        gathered = true;
        const size_t end = FindFirstOf(View(0, text.size()), open + 1, GlyphEnd);
        out.append(View(open, end));
        Blank(open, end);
        return end == text.size() ? end : Closed(end, " ");
    }

    std::span<char> text;
    std::string& out;
    bool gathered = false;
};

} // namespace

bool GatherAnnotations(std::span<char> text, size_t from, std::string& out) {
    return Gatherer(text, out).Run(from);
}
