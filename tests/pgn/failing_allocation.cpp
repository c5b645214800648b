#include "failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> failing{false};
std::atomic<size_t> failingFrom{0};
std::atomic<int> allowance{0};
} // namespace

LargeAllocationsFail::LargeAllocationsFail(size_t minimumSize, int allowed) {
    failingFrom = minimumSize;
    allowance = allowed;
    failing = true;
}

LargeAllocationsFail::~LargeAllocationsFail() {
    failing = false;
}

// The program's allocation, replaced for the whole test executable; the array and nothrow
// forms of the library reach it too.
void* operator new(size_t size) {
    if (failing && size >= failingFrom && allowance-- <= 0) throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
