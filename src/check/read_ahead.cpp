#include "read_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr size_t BlockSize = size_t{1} << 20;
// Enough to keep the reader busy while the caller copies one out, and no more memory.
constexpr size_t BlocksAhead = 8;

} // namespace

// Owned by the thread and the reader together, so that a thread left behind in a read never
// finds them gone.
struct ReadAhead::Blocks {
    explicit Blocks(Source source) : source(std::move(source)) {}

    void Fill() {
        for (;;) {
            std::string block;
            {
                std::unique_lock lock(mutex);
                wanted.wait(lock, [&] { return stopping || ready.size() < BlocksAhead; });
                if (stopping) return;
                if (!spare.empty()) {
                    block = std::move(spare.back());
                    spare.pop_back();
                }
            }
            try {
                block.resize(BlockSize);
            } catch (const std::bad_alloc&) {
                // The caller reads on from the source itself, with the memory it has.
                std::lock_guard lock(mutex);
                handedBack = true;
                filled.notify_one();
                return;
            }
            const long got = source(block.data(), block.size());
            std::lock_guard lock(mutex);
            if (got <= 0) {
                last = got;
                ended = true;
            } else {
                block.resize(static_cast<size_t>(got));
                ready.push_back(std::move(block));
            }
            filled.notify_one();
            if (ended) return;
        }
    }

    Source source;
    std::mutex mutex;
    std::condition_variable wanted, filled;
    std::deque<std::string> ready;
    std::vector<std::string> spare;
    bool stopping = false;
    bool ended = false;
    bool handedBack = false; // the source is the caller's again, memory refused to the thread
    long last = 0;
    std::string current; // the block being handed out, only the caller's
    size_t handedOut = 0;
};

ReadAhead::ReadAhead(Source source)
    : blocks(std::make_shared<Blocks>(std::move(source))),
      thread([blocks = this->blocks] { blocks->Fill(); }) {}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(blocks->mutex);
        blocks->stopping = true;
    }
    blocks->wanted.notify_one();
    if (thread.joinable()) thread.detach();
}

long ReadAhead::Read(char* buffer, size_t size) {
    Blocks& b = *blocks;
    if (b.handedOut == b.current.size()) {
        std::unique_lock lock(b.mutex);
        b.filled.wait(lock, [&] { return b.ended || b.handedBack || !b.ready.empty(); });
        if (b.ready.empty()) return b.handedBack ? b.source(buffer, size) : b.last;
        b.spare.push_back(std::move(b.current));
        b.current = std::move(b.ready.front());
        b.ready.pop_front();
        b.handedOut = 0;
        lock.unlock();
        b.wanted.notify_one();
    }
    const size_t taken = std::min(size, b.current.size() - b.handedOut);
    std::memcpy(buffer, b.current.data() + b.handedOut, taken);
    b.handedOut += taken;
    return static_cast<long>(taken);
}
