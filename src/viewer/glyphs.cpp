/*
 * Turns numeric annotation glyphs into signs by way of one table, and Latin-1 text into UTF-8.
 * GlyphSignAt reads the number after a dollar sign and looks it up with GlyphSymbol;
 * PlainGlyphSign searches the same table by sign. The pointers returned lead to string literals,
 * so nobody has to free them.
 */
#include "glyphs.h"

#include "platform/text_positions.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Stops and commas count, so that "$1.50" and "$5,000" remain amounts; bytes from 0x80 on count as
// letters in either encoding.
bool IsWordCharacter(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '.' || c == ',' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

constexpr struct {
    long nag;
    const char* sign;
    const char* plain; // where the font has no sign for it
} Signs[] = {
    {1, "!", nullptr},
    {2, "?", nullptr},
    {3, "!!", nullptr},
    {4, "??", nullptr},
    {5, "!?", nullptr},
    {6, "?!", nullptr},
    {10, "=", nullptr},
    {13, "\u221E", nullptr},
    {14, "\u2A72", "+="},
    {15, "\u2A71", "=+"},
    {16, "\u00B1", "+/-"},
    {17, "\u2213", "-/+"},
    {18, "+\u2212", "+-"},
    {19, "\u2212+", "-+"},
};

} // namespace

const char* GlyphSymbol(long nag) {
    for (const auto& sign : Signs)
        if (sign.nag == nag) return sign.sign;
    return nullptr;
}

const char* PlainGlyphSign(std::string_view sign) {
    for (const auto& known : Signs)
        if (known.sign == sign) return known.plain;
    return nullptr;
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
            // Two bytes hold the eight bits: 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
}

const char* GlyphSignAt(std::string_view text, size_t at, size_t& end) {
    end = at + 1;
    // Reading stops once nag reaches 1000, long before an overflow; a digit left over then counts
    // as a word going on, and no sign is given.
    long nag = 0;
    while (end < text.size() && IsDigit(text[end]) && nag < 1000) nag = nag * 10 + (text[end++] - '0');
    if (end == at + 1 || (end < text.size() && IsWordCharacter(text[end]))) return nullptr;
    return GlyphSymbol(nag);
}
