/*
 * Picks the listed tags out of game texts and keeps them folded in one string for the whole store.
 * Build goes over the games twice in shares: first each share folds into a string of its own, then
 * the lengths of those strings tell where each piece belongs in folded_. Tags does not use that
 * string but reads the game's text again through store_.
 */
#include "game_tag_index.h"

#include <algorithm>
#include <cstring>

#include "dataman.h"
#include "tag_pairs.h"
#include "text_folding.h"
#include "work_shares.h"

GameTags ReadListedTags(std::string_view gameText) {
    GameTags tags;
    ForEachTagPair(gameText, [&](const TagPair& pair) {
        const auto named = std::find(ListTagNames.begin(), ListTagNames.end(), pair.name);
        if (named == ListTagNames.end()) return;
        std::string_view& value = tags[static_cast<size_t>(named - ListTagNames.begin())];
        if (value.empty()) value = pair.value;
    });
    return tags;
}

void AppendFoldedTags(std::string& folded, const GameTags& tags) {
    for (const std::string_view tag : tags) {
        AppendFolded(folded, tag);
        // The end is added after an empty tag as well, so FoldedTag can find a tag by counting
        // ends.
        folded += FoldedTagEnd;
    }
}

std::string_view FoldedTag(std::string_view folded, ListTag tag) {
    size_t begin = 0;
    // Each pass steps over one tag. The text must hold all its ends: a failed find plus one would
    // wrap to 0.
    for (int k = 0; k < static_cast<int>(tag); ++k) begin = folded.find(FoldedTagEnd, begin) + 1;
    return folded.substr(begin, folded.find(FoldedTagEnd, begin) - begin);
}

void GameTagIndex::Build(const pgnDataMan& store) {
    store_ = &store;
    const size_t games = static_cast<size_t>(store.GetGameCount());
    const int shares = SharesFor(games, 16384);
    // Each share folds its games on its own, then copies them into place.
    std::vector<std::string> texts(static_cast<size_t>(shares));
    // The extra entry holds the end of the last game, so a game's length is always the next start
    // less its own.
    starts_.assign(games + 1, 0);
    RunInShares(games, shares, [&](int share, size_t begin, size_t end) {
        std::string& text = texts[size_t(share)];
        for (size_t i = begin; i < end; ++i) {
            // For now the start counts from the beginning of the share's own string; the second
            // run adds the base.
            starts_[i] = text.size();
            AppendFoldedTags(text, ReadListedTags(store.GetpHeader(static_cast<int>(i) + 1)));
        }
    });
    // Running sums: shares of 10, 20 and 5 bytes give the bases 0, 10, 30 and 35, the last being
    // the whole length.
    std::vector<size_t> bases(size_t(shares) + 1, 0);
    for (int share = 0; share < shares; ++share)
        bases[size_t(share) + 1] = bases[size_t(share)] + texts[size_t(share)].size();
    folded_.clear();
    folded_.shrink_to_fit();
    folded_.resize(bases.back());
    starts_[games] = bases.back();
    RunInShares(games, shares, [&](int share, size_t begin, size_t end) {
        const size_t base = bases[size_t(share)];
        for (size_t i = begin; i < end; ++i) starts_[i] += base;
        std::string& text = texts[size_t(share)];
        std::memcpy(folded_.data() + base, text.data(), text.size());
        // The swap gives the share's memory back at once rather than at the end of Build.
        std::string().swap(text);
    });
}

GameTags GameTagIndex::Tags(int game) const {
    return ReadListedTags(store_->GetpHeader(game));
}
