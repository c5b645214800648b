// Menus as loaded from the resources: a bar of popups holding commands and separators.
#pragma once

#include <string>
#include <vector>

struct TMenuItem {
    std::string text; // "&" marks the mnemonic letter
    int command = 0;
    bool separator = false;
    std::vector<TMenuItem> popup; // not empty: a popup holding these items
};

struct TMenu {
    std::vector<TMenuItem> popups;
};
