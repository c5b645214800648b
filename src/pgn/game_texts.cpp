#include "game_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A large block in huge pages where the system has them: far fewer faults as it is first
// written.
std::unique_ptr<char[]> NewBlock(size_t size) {
    constexpr size_t HugePage = size_t{2} << 20;
    auto block = std::make_unique_for_overwrite<char[]>(size);
    if (size < HugePage) return block;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<uintptr_t>(block.get()) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<uintptr_t>(block.get()) + size) & ~(page - 1);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    return block;
}

} // namespace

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
    blocks_.push_back(NewBlock(block));
    nextBlock_ = std::min(2 * block, LargestBlock);
    free_ = blocks_.back().get() + size;
    left_ = block - size;
    return blocks_.back().get();
}

void GameTexts::Add(std::string_view text) {
    if (texts_.size() == texts_.capacity()) texts_.reserve(std::max<size_t>(64, 2 * texts_.size()));
    char* room = Room(text.size() + 1);
    if (!text.empty()) std::memcpy(room, text.data(), text.size());
    room[text.size()] = '\0';
    texts_.emplace_back(room, text.size());
}

void GameTexts::Clear() {
    std::vector<std::string_view>().swap(texts_);
    std::vector<std::unique_ptr<char[]>>().swap(blocks_);
    free_ = nullptr;
    left_ = 0;
    nextBlock_ = FirstBlock;
}
