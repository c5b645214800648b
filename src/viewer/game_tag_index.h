// Where the tags that the game list shows stand in each game's held text: a few bytes a game,
// no copy of the texts.
#pragma once

#include <array>
#include <cstdint>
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

class GameTagIndex {
  public:
    // Reads the tag sections of every game of store, which must keep its texts until the
    // next Build or the index's end.
    void Build(const pgnDataMan& store);
    int GetGameCount() const { return static_cast<int>(spans_.size()); }
    size_t GetMemoryUse() const { return spans_.capacity() * sizeof(spans_[0]); }
    // Game numbers count from 1, as in the store.
    GameTags Tags(int game) const;
    std::string_view Tag(int game, ListTag tag) const;

    // A tag's value within the game's text; a value beyond 64 KiB of the text's start, or
    // longer, is cut there.
    struct Span {
        uint16_t offset = 0;
        uint16_t length = 0;
    };

  private:
    std::vector<std::array<Span, ListTagCount>> spans_;
    const pgnDataMan* store_ = nullptr;
};
