// The tags that the game list shows: read from each game's held text when a row is shown, and
// prepared once for searching and sorting as one folded text of every game's listed tags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class pgnDataMan;

enum class ListTag { White, Black, Result, Date, Event, Round, Eco, WhiteElo, BlackElo };
inline constexpr int ListTagCount = 9;
// The tag names, by ListTag.
inline constexpr std::array<std::string_view, ListTagCount> ListTagNames = {
    "White", "Black", "Result", "Date", "Event", "Round", "ECO", "WhiteElo", "BlackElo"};

// The values of one game's listed tags, by ListTag, escapes as written; empty when missing.
using GameTags = std::array<std::string_view, ListTagCount>;

// The listed tags of a game's text; of two tags of one name, the first with a value counts.
GameTags ReadListedTags(std::string_view gameText);

// One game's prepared text: each listed tag folded (AppendFolded) and ended by FoldedTagEnd,
// in ListTag order. Folded text never holds that byte, so no word runs from one tag into the
// next, nor from one game into the next.
inline constexpr char FoldedTagEnd = '\xFF';
void AppendFoldedTags(std::string& folded, const GameTags& tags);
// One tag of a game's prepared text, without its end.
std::string_view FoldedTag(std::string_view folded, ListTag tag);

class GameTagIndex {
  public:
    // Reads the listed tags of every game of store, on several threads. The store must keep
    // its texts until the next Build or the index's end.
    void Build(const pgnDataMan& store);
    int GetGameCount() const { return starts_.empty() ? 0 : static_cast<int>(starts_.size() - 1); }
    size_t GetMemoryUse() const {
        return folded_.capacity() + starts_.capacity() * sizeof(starts_[0]);
    }

    // Game numbers count from 1, as in the store. The tags as the game's text writes them.
    GameTags Tags(int game) const;
    std::string_view Tag(int game, ListTag tag) const { return Tags(game)[size_t(tag)]; }

    // Every game's prepared text, one after the other in the order of the file.
    std::string_view FoldedText() const { return folded_; }
    // Where a game's prepared text begins there; FoldedStart(GetGameCount() + 1) is its end.
    size_t FoldedStart(int game) const { return starts_[size_t(game) - 1]; }
    std::string_view Folded(int game) const {
        return std::string_view(folded_).substr(FoldedStart(game),
                                                FoldedStart(game + 1) - FoldedStart(game));
    }

  private:
    const pgnDataMan* store_ = nullptr;
    std::string folded_;
    std::vector<size_t> starts_;
};
