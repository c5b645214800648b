#include "platform/text_positions.h"

#include "platform/text_codec.h"

namespace {

// How many characters the byte at at begins: none for a byte inside a sequence or for the
// line feed of CR LF.
int CharactersBegunAt(std::string_view text, bool utf8, size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '\n' && at > 0 && text[at - 1] == '\r') return 0;
    if (!utf8) return 1;
    if ((c & 0xC0) == 0x80) return 0;
    return c >= 0xF0 ? 2 : 1;
}

} // namespace

bool DecodesAsUtf8(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return IsUtf8(text);
    }
    return true;
}

int CharactersBefore(std::string_view text, bool utf8, size_t byte) {
    int count = 0;
    for (size_t at = 0; at < byte && at < text.size(); ++at) count += CharactersBegunAt(text, utf8, at);
    return count;
}

size_t ByteOfCharacter(std::string_view text, bool utf8, int index) {
    int count = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const int begun = CharactersBegunAt(text, utf8, at);
        if (begun == 0) continue;
        if (count + begun > index) return at;
        count += begun;
    }
    return text.size();
}
