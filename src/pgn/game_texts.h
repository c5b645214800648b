// The texts of a file's games, one after another in a few large blocks rather than an
// allocation each, so that a file of millions of games is held in a few dozen.
#pragma once

#include <cstddef>
#include <future>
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
    // No more texts come for now: lets go of the memory made ready for them.
    void Finish() { ahead_ = {}; }
    // Lets go of every text and the memory that held them.
    void Clear();

    auto begin() const { return texts_.begin(); }
    auto end() const { return texts_.end(); }

  private:
    // A small file takes little; a large one doubles its blocks up to a size whose allocations
    // are few and whose unused ends matter little.
    static constexpr size_t FirstBlock = size_t{64} << 10;
    static constexpr size_t LargestBlock = size_t{16} << 20;
    // From this size on the next block is made ahead.
    static constexpr size_t BlockMadeAhead = size_t{4} << 20;
    // Lets go of a block the way it was had: a large one is mapped from the system directly,
    // so that it goes back to it at once, whichever thread made it.
    struct BlockRelease {
        size_t mapped = 0;
        void operator()(char* block) const;
    };
    using Block = std::unique_ptr<char[], BlockRelease>;
    static Block NewBlock(size_t size);
    static Block NewWrittenBlock(size_t size);
    char* Room(size_t size);
    void MakeNextBlockAhead();

    std::vector<Block> blocks_;
    std::vector<std::string_view> texts_;
    char* free_ = nullptr; // in the block that the next texts go into
    size_t left_ = 0;
    size_t nextBlock_ = FirstBlock;
    // The next block of a large file, made and its pages first written on another thread
    // while the texts fill the one before it; its memory running out is told when it is taken.
    std::future<Block> ahead_;
};
