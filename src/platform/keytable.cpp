#include "platform/keytable.h"

#include <algorithm>

namespace {

bool matches(const TKeyTableEntry& entry, const TKeyPress& key) {
    if (entry.key != TVirtualKey::None) {
        return key.key == entry.key && !key.shift && !key.control && !key.alt;
    }
    return key.character != 0 && key.character == entry.character && !key.control && !key.alt;
}

} // namespace

std::optional<int> TKeyTable::Translate(const TKeyPress& key) const {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const TKeyTableEntry& e) { return matches(e, key); });
    if (found == entries_.end()) return std::nullopt;
    return found->command;
}
