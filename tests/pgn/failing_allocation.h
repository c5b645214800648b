// Lets a test run out of memory on purpose.
#pragma once

#include <cstddef>

// While it lives, every allocation of at least minimumSize bytes beyond the first `allowed`
// ones fails with std::bad_alloc.
class LargeAllocationsFail {
  public:
    LargeAllocationsFail(size_t minimumSize, int allowed);
    ~LargeAllocationsFail();
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};
