#include "read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace {

// A source of text handed out in pieces of odd sizes, then ending as told.
struct Pieces {
    std::string text;
    long last = 0;
    size_t at = 0;

    long operator()(char* buffer, size_t size) {
        if (at == text.size()) {
            if (last < 0) errno = EIO;
            return last;
        }
        const size_t taken = std::min({size, text.size() - at, 1 + at % 7919});
        std::copy_n(text.data() + at, taken, buffer);
        at += taken;
        return static_cast<long>(taken);
    }
};

std::string ManyBytes() {
    std::string text;
    for (long i = 0; text.size() < 5'000'000; ++i) text += std::to_string(i * 7919) + ' ';
    return text;
}

std::string ReadAll(ReadAhead& ahead, long& last) {
    std::string read;
    char buffer[10'007];
    while ((last = ahead.Read(buffer, sizeof buffer)) > 0) read.append(buffer, size_t(last));
    return read;
}

TEST(ReadAhead, HandsOutEveryByteInOrderThenTheEnd) {
    const std::string text = ManyBytes();
    for (const long last : {0L, -1L}) {
        ReadAhead ahead(Pieces{text, last});
        long end = 1;
        EXPECT_TRUE(ReadAll(ahead, end) == text);
        EXPECT_EQ(end, last);
        EXPECT_EQ(ahead.Read(nullptr, 10), last) << "and stays there";
    }
}

TEST(ReadAhead, StoppingEarlyNeitherWaitsForTheSourceNorLosesIt) {
    std::promise<void> waiting, release;
    std::shared_future<void> released = release.get_future().share();
    auto calls = std::make_shared<int>(0);
    {
        ReadAhead ahead([&waiting, released, calls](char* buffer, size_t) -> long {
            // The second read waits as on a pipe whose writer is silent.
            if (++*calls == 2) {
                waiting.set_value();
                released.wait();
            }
            buffer[0] = 'x';
            return 1;
        });
        char byte = 0;
        EXPECT_EQ(ahead.Read(&byte, 1), 1);
        EXPECT_EQ(byte, 'x');
        waiting.get_future().wait();
    } // gone while its thread waits in the source
    release.set_value();
    // The thread lets go of the source, and of what it holds, once the read comes back.
    for (int i = 0; i < 30'000 && calls.use_count() > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(calls.use_count(), 1);
    EXPECT_EQ(*calls, 2);
}

} // namespace
