#include "address_space.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// For the reading thread: the game carried on from chunk to chunk, the blocks read ahead.
constexpr uint64_t ReadingReserve = uint64_t{64} << 20;
// For each checking thread beside its stack: the chunks it holds, each about 1 MB at most,
// and their games' copies.
constexpr uint64_t ChunksOfAJob = uint64_t{8} << 20;

uint64_t AddressSpaceUsed() {
    unsigned long long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
    std::fclose(statm);
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t ThreadStackSize() {
    pthread_attr_t attributes;
    size_t size = size_t{8} << 20;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

} // namespace

int JobsWithinAddressSpace(int jobs) {
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return jobs;
    mallopt(M_ARENA_MAX, 1);
    const uint64_t used = AddressSpaceUsed() + ReadingReserve;
    const uint64_t room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    const uint64_t fit = room / (ThreadStackSize() + ChunksOfAJob);
    return static_cast<int>(std::clamp<uint64_t>(fit, 1, static_cast<uint64_t>(jobs)));
}
