// Every command that the menu and the key table resources name by number has a response in
// the main window: a wrong number there would make a menu item or a key do nothing.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "kovarin.h"
#include "platform/resources.h"
#include "viewer_fixture.h"

namespace {

void AddCommands(const std::vector<TMenuItem>& items, std::set<int>& commands) {
    for (const TMenuItem& item : items) {
        if (!item.popup.empty()) {
            AddCommands(item.popup, commands);
        } else if (!item.separator) {
            commands.insert(item.command);
        }
    }
}

// What the table makes of every key with every modifier, since it tells its entries no other way.
std::set<int> KeyTableCommands(const TKeyTable& table) {
    std::vector<TKeyPress> keys;
    for (TVirtualKey key : {TVirtualKey::Up, TVirtualKey::Down, TVirtualKey::Left,
                            TVirtualKey::Right, TVirtualKey::Enter, TVirtualKey::Home,
                            TVirtualKey::End, TVirtualKey::PageUp, TVirtualKey::PageDown})
        keys.push_back({.key = key});
    for (int character = 1; character < 128; ++character)
        keys.push_back({.character = static_cast<char>(character)});
    std::set<int> commands;
    for (TKeyPress key : keys) {
        for (int modifiers = 0; modifiers < 8; ++modifiers) {
            key.shift = modifiers & 1;
            key.control = modifiers & 2;
            key.alt = modifiers & 4;
            if (const auto command = table.Translate(key)) commands.insert(*command);
        }
    }
    return commands;
}

TEST(CommandIds, MenuAndKeyTableNameOnlyCommandsWithAResponse) {
    TKovWindow window(nullptr, ProgramTitle, {1024, 768});
    const auto menu = LoadMenu(window.Attr.Menu);
    ASSERT_TRUE(menu);
    std::set<int> menuCommands;
    for (const TMenuItem& popup : menu->popups) AddCommands(popup.popup, menuCommands);
    const auto keyTable = LoadKeyTable("ACCELTABLE");
    ASSERT_TRUE(keyTable);
    const std::set<int> keyCommands = KeyTableCommands(*keyTable);
    ASSERT_GE(menuCommands.size(), 6u);
    ASSERT_GE(keyCommands.size(), 8u);
    for (int command : menuCommands) EXPECT_TRUE(window.Responses.HasCommand(command)) << command;
    for (int command : keyCommands) EXPECT_TRUE(window.Responses.HasCommand(command)) << command;
    EXPECT_FALSE(window.Responses.HasCommand(0));
}

} // namespace
