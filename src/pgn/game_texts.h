// The texts of a file's games, one after another in a few large blocks rather than an
// allocation each, so that a file of millions of games is held in a few dozen.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class GameTexts {
  public:
    // Holds text as the next one, a NUL after it so that it reads as a C string too. When
    // memory runs out it throws std::bad_alloc and holds nothing more: the texts held before
    // stay whole and where they were.
    void Add(std::string_view text);
    // Text i, counted from 0, ending before its NUL; it never moves until Clear.
    std::string_view operator[](size_t i) const { return texts_[i]; }
    size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    // Lets go of every text and the memory that held them.
    void Clear();

    auto begin() const { return texts_.begin(); }
    auto end() const { return texts_.end(); }

  private:
    // A small file takes little; a large one doubles its blocks up to a size whose allocations
    // are few and whose unused ends matter little.
    static constexpr size_t FirstBlock = size_t{64} << 10;
    static constexpr size_t LargestBlock = size_t{16} << 20;
    char* Room(size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::string_view> texts_;
    char* free_ = nullptr; // in the block that the next texts go into
    size_t left_ = 0;
    size_t nextBlock_ = FirstBlock;
};
