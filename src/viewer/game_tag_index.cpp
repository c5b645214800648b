/*
 * Scans each game's header text once and keeps only the offset and length of the listed tags, from
 * which Tag later rebuilds views into the store's own text. The views and the index hold only as
 * long as the store keeps those texts.
 */
#include "game_tag_index.h"

#include <algorithm>
#include <limits>

#include "dataman.h"
#include "tag_pairs.h"

void GameTagIndex::Build(const pgnDataMan& store) {
    store_ = &store;
    const int games = store.GetGameCount();
    spans_.assign(static_cast<size_t>(games), {});
    constexpr size_t Most = std::numeric_limits<uint16_t>::max();
    for (int game = 1; game <= games; ++game) {
        const std::string_view text = store.GetpHeader(game);
        auto& spans = spans_[static_cast<size_t>(game) - 1];
        ForEachTagPair(text, [&](const TagPair& pair) {
            const auto named = std::find(ListTagNames.begin(), ListTagNames.end(), pair.name);
            if (named == ListTagNames.end()) return;
            // Relies on the value being a view into text itself, not a copy.
            const size_t offset = static_cast<size_t>(pair.value.data() - text.data());
            // A larger offset would wrap in 16 bits and point at the wrong text, so the tag counts
            // as missing.
            if (offset > Most) return;
            Span& span = spans[static_cast<size_t>(named - ListTagNames.begin())];
            // The first of two tags of one name counts.
            if (span.length != 0) return;
            span.offset = static_cast<uint16_t>(offset);
            span.length = static_cast<uint16_t>(std::min(pair.value.size(), Most));
        });
    }
}

// Does no range check: game must lie between 1 and GetGameCount.
std::string_view GameTagIndex::Tag(int game, ListTag tag) const {
    const Span& span = spans_[static_cast<size_t>(game) - 1][static_cast<size_t>(tag)];
    if (span.length == 0) return {};
    return std::string_view(store_->GetpHeader(game) + span.offset, span.length);
}

GameTags GameTagIndex::Tags(int game) const {
    GameTags tags;
    for (int tag = 0; tag < ListTagCount; ++tag) tags[size_t(tag)] = Tag(game, ListTag(tag));
    return tags;
}
