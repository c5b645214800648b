// Work on many games split into contiguous shares, one a thread, for the game list's reading,
// searching and sorting.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// How many threads count items take: one for every leastPerShare of them, as many as the
// machine has cores, at most most.
inline int SharesFor(size_t count, size_t leastPerShare, int most = 8) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const size_t wanted = std::max<size_t>(1, count / std::max<size_t>(1, leastPerShare));
    return static_cast<int>(std::min<size_t>(wanted, size_t(std::min(cores, most))));
}

// Calls work(share, begin, end) for shares of [0, count), share 0 on the calling thread and
// the others each on a thread of its own, and returns when all are done.
template <class Work> void RunInShares(size_t count, int shares, const Work& work) {
    shares = std::max(1, std::min<int>(shares, static_cast<int>(std::max<size_t>(count, 1))));
    const auto bound = [&](int share) { return count * size_t(share) / size_t(shares); };
    std::vector<std::jthread> threads;
    threads.reserve(size_t(shares) - 1);
    for (int share = 1; share < shares; ++share)
        threads.emplace_back([&work, share, begin = bound(share), end = bound(share + 1)] {
            work(share, begin, end);
        });
    work(0, bound(0), bound(1));
}
