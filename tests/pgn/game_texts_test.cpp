// The block store of the games' texts: each text whole, a NUL after it, never moved.
#include "game_texts.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "failing_allocation.h"

namespace {

// Text n of a run: of its size, its characters telling it from its neighbours.
std::string TextOf(size_t n, size_t size) {
    // Neighbours differ in their letter, and the capital at the end shows a text cut short or run
    // into the next: n = 27 with size 3 is "bbB". An empty text has no last character to set.
    std::string text(size, char('a' + n % 26));
    if (size > 0) text.back() = char('A' + n % 26);
    return text;
}

struct Run {
    const char* what;
    std::vector<size_t> sizes;
};

class GameTextsRun : public ::testing::TestWithParam<Run> {};

TEST_P(GameTextsRun, EachTextIsHeldWholeAsACStringWhereItWasPut) {
    const std::vector<size_t>& sizes = GetParam().sizes;
    GameTexts texts;
    std::vector<const char*> placed;
    // Each address is noted right after its text is added and compared only when all are in, so a
    // text moved by later growth is found.
    for (size_t n = 0; n < sizes.size(); ++n) {
        texts.Add(TextOf(n, sizes[n]));
        placed.push_back(texts[n].data());
    }
    ASSERT_EQ(texts.size(), sizes.size());
    for (size_t n = 0; n < sizes.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(texts[n], TextOf(n, sizes[n]));
        EXPECT_EQ(texts[n].data(), placed[n]) << "moved";
        EXPECT_EQ(texts[n].data()[sizes[n]], '\0');
    }
    size_t n = 0;
    for (const std::string_view text : texts) {
        EXPECT_EQ(text, TextOf(n, sizes[n]));
        ++n;
    }
    EXPECT_EQ(n, sizes.size());
}

// The count is of texts, not of rounds: 5 with {700, 3} gives 700, 3, 700, 3, 700. The pattern
// must not be empty.
std::vector<size_t> Repeated(size_t count, std::vector<size_t> pattern) {
    std::vector<size_t> sizes;
    for (size_t n = 0; n < count; ++n) sizes.push_back(pattern[n % pattern.size()]);
    return sizes;
}

// With its NUL a text of 65535 characters takes 65536 bytes, and one of 65536 a byte more. The
// first member of each run becomes part of a test name, so it can hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Runs, GameTextsRun,
    ::testing::Values(Run{"EmptyOnes", {0, 0, 5, 0, 0}},
                      Run{"OneLargerThanAnyBlock", {10, size_t{40} << 20, 10, 20}},
                      Run{"LargeOnesBetweenSmall",
                          Repeated(40, {700, size_t{100} << 10, 3, size_t{1} << 20})},
                      Run{"ExactlyABlock", {size_t{64} << 10, (size_t{64} << 10) - 1, 0, 1}},
                      Run{"Many", Repeated(300'000, {0, 1, 17, 600, 2500, 40})}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GameTexts, WhatRunsOutOfMemoryIsNotHeldAndTheRestStays) {
    GameTexts texts;
    size_t held = 0;
    {
        // The strings that TextOf makes use up the three allowed allocations too. The scope ends
        // before the checks so that large allocations work again, and held counts only texts whose
        // Add returned.
        const LargeAllocationsFail outOfMemory(1000, 3);
        try {
            for (;; ++held) texts.Add(TextOf(held, 5000));
        } catch (const std::bad_alloc&) {
        }
    }
    ASSERT_GT(held, 0u);
    ASSERT_EQ(texts.size(), held);
    for (size_t n = 0; n < held; ++n) EXPECT_EQ(texts[n], TextOf(n, 5000));
    texts.Add("after");
    EXPECT_EQ(texts[held], "after");
}

// Far enough into the blocks that the next is made ahead, the store finished and taken up again.
TEST(GameTexts, TextsAfterFinishAreHeldAsBefore) {
    GameTexts texts;
    constexpr size_t Count = 4000, Size = 3000;
    for (size_t n = 0; n < Count; ++n) {
        if (n == Count / 2) texts.Finish();
        texts.Add(TextOf(n, Size));
    }
    texts.Finish();
    ASSERT_EQ(texts.size(), Count);
    for (size_t n = 0; n < Count; ++n) ASSERT_EQ(texts[n], TextOf(n, Size)) << n;
}

TEST(GameTexts, ClearLetsGoOfEverything) {
    GameTexts texts;
    for (size_t n = 0; n < 1000; ++n) texts.Add(TextOf(n, 900));
    texts.Clear();
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(texts.begin(), texts.end());
    texts.Add("again");
    ASSERT_EQ(texts.size(), 1u);
    // Compared up to its NUL, so a remnant of an old text behind it would show.
    EXPECT_STREQ(texts[0].data(), "again");
}

} // namespace
