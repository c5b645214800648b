/*
 * Checks the two scanners for bracketed percent commands: one measures the command at an offset,
 * with 0 for none, and the other returns a named command's arguments.
 */
#include "embedded_commands.h"

#include <gtest/gtest.h>

namespace {

TEST(EmbeddedCommands, LengthOfACommandOrNone) {
    const struct {
        const char* text;
        size_t length;
    } cases[] = {
        {"[%clk 0:05:00] x", 14}, {"[%evp]", 6},       {"[%eval\t#-3]", 11}, {"[%clk 0:05", 0},
        {"[% clk 1]", 0},         {"[%9 x]", 0},       {"[%clk[1]]", 0},     {"[clk 1]", 0},
        {"[%", 0},                {"[%clk", 0},        {"[%clk]", 6},        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EmbeddedCommandLength(c.text, 0), c.length) << c.text;
}

TEST(EmbeddedCommands, FindsTheArgumentsOfANamedCommand) {
    // The name must match whole, so evaluate is passed over; the first eval wins over the later
    // one, and the spaces around its argument are trimmed.
    const std::string_view text = " [%evaluate 9] [%eval  -0.31 ] [%clk 0:04:58][%eval 2]";
    EXPECT_EQ(FindEmbeddedCommand(text, "eval"), "-0.31");
    EXPECT_EQ(FindEmbeddedCommand(text, "clk"), "0:04:58");
    EXPECT_EQ(FindEmbeddedCommand(text, "emt"), std::nullopt);
    EXPECT_EQ(FindEmbeddedCommand("[%clk 0:01", "clk"), std::nullopt);
}

} // namespace
