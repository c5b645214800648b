#include "glyphs.h"

#include "platform/text_positions.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

const char* GlyphSymbol(long nag) {
    switch (nag) {
    case 1:
        return "!";
    case 2:
        return "?";
    case 3:
        return "!!";
    case 4:
        return "??";
    case 5:
        return "!?";
    case 6:
        return "?!";
    case 10:
        return "=";
    case 13:
        return "\u221E";
    case 14:
        return "\u2A72";
    case 15:
        return "\u2A71";
    case 16:
        return "\u00B1";
    case 17:
        return "\u2213";
    case 18:
        return "+\u2212";
    case 19:
        return "\u2212+";
    default:
        return nullptr;
    }
}

void AppendAsUtf8(std::string& out, std::string_view text, bool utf8) {
    if (utf8) {
        out.append(text);
        return;
    }
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
}

std::string GlyphsAsSymbols(std::string_view text) {
    const bool utf8 = DecodesAsUtf8(text);
    std::string out;
    size_t copied = 0;
    for (size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1)) {
        if (at > 0 && !IsBlank(text[at - 1])) continue;
        size_t end = at + 1;
        long nag = 0;
        while (end < text.size() && IsDigit(text[end]) && nag < 1000) nag = nag * 10 + (text[end++] - '0');
        if (end == at + 1 || (end < text.size() && !IsBlank(text[end]))) continue;
        const char* symbol = GlyphSymbol(nag);
        if (!symbol) continue;
        AppendAsUtf8(out, text.substr(copied, at - copied), utf8);
        out.append(symbol);
        copied = end;
    }
    AppendAsUtf8(out, text.substr(copied), utf8);
    return out;
}
