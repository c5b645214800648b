#include "game_texts.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr size_t HugePage = size_t{2} << 20;
} // namespace

void GameTexts::BlockRelease::operator()(char* block) const {
    if (mapped > 0) {
        munmap(block, mapped);
    } else {
        delete[] block;
    }
}

// A large block in huge pages where the system has them: far fewer faults as it is first
// written.
GameTexts::Block GameTexts::NewBlock(size_t size) {
    if (size < HugePage) return Block(new char[size], BlockRelease{});
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    madvise(block, size, MADV_HUGEPAGE);
    return Block(static_cast<char*>(block), BlockRelease{size});
}

// Its pages there, so that writing the texts into it is not held up by their first faults.
GameTexts::Block GameTexts::NewWrittenBlock(size_t size) {
    Block block = NewBlock(size);
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (size_t at = 0; at < size; at += page) block[at] = '\0';
    return block;
}

char* GameTexts::Room(size_t size) {
    if (blocks_.size() == blocks_.capacity())
        blocks_.reserve(std::max<size_t>(16, 2 * blocks_.size()));
    if (size <= left_) {
        char* room = free_;
        free_ += size;
        left_ -= size;
        return room;
    }
    const size_t block = nextBlock_;
    if (size > block) {
        // A text larger than a block has one of its own; the texts after it still fill the
        // block before it.
        blocks_.push_back(NewBlock(size));
        return blocks_.back().get();
    }
    blocks_.push_back(ahead_.valid() ? ahead_.get() : NewBlock(block));
    nextBlock_ = std::min(2 * block, LargestBlock);
    free_ = blocks_.back().get() + size;
    left_ = block - size;
    if (nextBlock_ >= BlockMadeAhead) MakeNextBlockAhead();
    return blocks_.back().get();
}

void GameTexts::MakeNextBlockAhead() {
    try {
        ahead_ = std::async(std::launch::async, NewWrittenBlock, nextBlock_);
    } catch (const std::exception&) {
        // Without a thread for it, the next block is made when it is needed.
    }
}

void GameTexts::Add(std::string_view text) {
    if (texts_.size() == texts_.capacity()) texts_.reserve(std::max<size_t>(64, 2 * texts_.size()));
    char* room = Room(text.size() + 1);
    if (!text.empty()) std::memcpy(room, text.data(), text.size());
    room[text.size()] = '\0';
    texts_.emplace_back(room, text.size());
}

void GameTexts::Clear() {
    Finish();
    std::vector<std::string_view>().swap(texts_);
    std::vector<Block>().swap(blocks_);
    free_ = nullptr;
    left_ = 0;
    nextBlock_ = FirstBlock;
}
