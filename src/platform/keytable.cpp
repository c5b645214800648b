/*
 * Finds the command for a key press by trying the entries in table order, so an earlier entry wins
 * over a later one.
 */
#include "platform/keytable.h"

#include <algorithm>

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool matches(const TKeyTableEntry& entry, const TKeyPress& key) {
    if (entry.control) {
        // Shift must agree exactly: an entry for Control+C does not answer Control+Shift+C.
        if (!key.control || key.alt || key.shift != entry.shift) return false;
        if (entry.key != TVirtualKey::None) return key.key == entry.key;
        // The test for 0 keeps a press without a character from matching an entry that has none
        // either.
        return key.character != 0 && lower(key.character) == lower(entry.character);
    }
    if (entry.key != TVirtualKey::None) {
        return key.key == entry.key && !key.shift && !key.control && !key.alt;
    }
    // Shift is not tested, as it already shows in the character's case.
    return key.character != 0 && key.character == entry.character && !key.control && !key.alt;
}

} // namespace

std::optional<int> TKeyTable::Translate(const TKeyPress& key) const {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const TKeyTableEntry& e) { return matches(e, key); });
    if (found == entries_.end()) return std::nullopt;
    return found->command;
}
