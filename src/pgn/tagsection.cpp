/*
 * Finds where a game's movetext begins and, on request, copies the tag section before it in a form
 * short enough to show. The scanner classifies each character, and the copy follows its state to
 * drop brackets and cut long values. Whether the header is UTF-8 is known only at its end, so the
 * ellipses are corrected afterwards.
 */
#include "tagsection.h"

#include <vector>

namespace {

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";
constexpr std::string_view PlainEllipsis = "...";
// Equal lengths let one form overwrite the other without moving the later offsets in ellipses.
static_assert(Ellipsis.size() == PlainEllipsis.size());

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // 0xC0, 0xC1 and bytes from 0xF5 up begin no UTF-8 character and get length 0.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                              : lead >= 0xE0 && lead < 0xF0             ? 3
                              : lead >= 0xF0 && lead < 0xF5             ? 4
                                                                        : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (size_t i = 1; i < length; ++i)
            if (!IsUtf8Continuation(text[at + i])) return false;
        at += length;
    }
    return true;
}

} // namespace

size_t ScanTagSection(std::string_view game, std::string* header) {
    TagSectionScanner scanner;
    if (!header) return scanner.SkipToMovetext(game, 0);
    const size_t headerStart = header->size();
    std::vector<size_t> ellipses; // where they stand in header
    size_t valueBytes = 0;
    size_t i = 0;
    for (; i < game.size(); ++i) {
        const char c = game[i];
        const bool wasInValue = scanner.InValue();
        const TagChar kind = scanner.Read(c);
        if (kind == TagChar::Movetext) break;
        if (kind == TagChar::Opening || kind == TagChar::Closing) continue;
        // Quotation marks fail one of the two tests, so they are copied without counting towards
        // the limit.
        if (!wasInValue || !scanner.InValue()) {
            valueBytes = 0;
            header->push_back(c);
            continue;
        }
        // A character whose first byte is the 300th is still completed by its continuation bytes.
        if (valueBytes < ShownTagValueBytes || IsUtf8Continuation(c)) {
            ++valueBytes;
            header->push_back(c);
            continue;
        }
        ellipses.push_back(header->size());
        header->append(Ellipsis);
        // The rest of the value is passed over; the character that ends it is kept.
        while (scanner.InValue() && ++i < game.size()) scanner.Read(game[i]);
        if (i == game.size()) break;
        header->push_back(game[i]);
        valueBytes = 0;
    }
    if (!ellipses.empty() && !IsUtf8(std::string_view(*header).substr(headerStart))) {
        for (size_t at : ellipses) header->replace(at, PlainEllipsis.size(), PlainEllipsis);
    }
    return i;
}
