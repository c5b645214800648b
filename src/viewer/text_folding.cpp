#include "text_folding.h"

#include <cstdint>

namespace {

// Latin-1 letters from U+00C0 on, as plain lower-case letters; '\0' where the letter stays.
constexpr char Latin1Base[] =
    "aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0\0aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y";
// Latin Extended-A, U+0100 to U+017F, the same way.
constexpr char ExtendedABase[] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii\0\0jjkkkllllllllllnnnnnnnnnoooooo\0\0rrrrrr"
    "ssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof Latin1Base == 0x40 + 1 && sizeof ExtendedABase == 0x80 + 1);

// Letters written as other letters than their own base.
constexpr struct {
    uint32_t code;
    const char* text;
} SpelledOut[] = {
    {0xC6, "ae"},
    {0xE6, "ae"},
    {0xDE, "th"},
    {0xFE, "th"},
    {0xDF, "ss"},
    {0x132, "ij"},
    {0x133, "ij"},
    {0x152, "oe"},
    {0x153, "oe"},
    // Romanian s and t with a comma below.
    {0x218, "s"},
    {0x219, "s"},
    {0x21A, "t"},
    {0x21B, "t"},
};

// The code point at text[at], moving at past it: UTF-8 when the bytes there are a valid
// sequence, else the one byte as Latin-1.
uint32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (lead < 0x80 || length == 1 || at + size_t(length) > text.size()) return byte(at++);
    uint32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(at + size_t(k)) & 0xC0) != 0x80) return byte(at++);
        code = (code << 6) | (byte(at + size_t(k)) & 0x3F);
    }
    at += size_t(length);
    return code;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

void AppendFoldedCodePoint(std::string& out, uint32_t code) {
    if (code >= 'A' && code <= 'Z') {
        out += char(code - 'A' + 'a');
        return;
    }
    if (code < 0x80) {
        out += char(code);
        return;
    }
    for (const auto& [letter, text] : SpelledOut) {
        if (code == letter) {
            out += text;
            return;
        }
    }
    char base = '\0';
    if (code >= 0xC0 && code <= 0xFF) base = Latin1Base[code - 0xC0];
    if (code >= 0x100 && code <= 0x17F) base = ExtendedABase[code - 0x100];
    if (base != '\0') {
        out += base;
        return;
    }
    // Greek and Cyrillic capitals to their small letters.
    if ((code >= 0x391 && code <= 0x3A9) || (code >= 0x410 && code <= 0x42F))
        code += 0x20;
    else if (code >= 0x400 && code <= 0x40F)
        code += 0x50;
    AppendUtf8(out, code);
}

} // namespace

void AppendFolded(std::string& folded, std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            folded += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            ++at;
        } else {
            AppendFoldedCodePoint(folded, NextCodePoint(text, at));
        }
    }
}
