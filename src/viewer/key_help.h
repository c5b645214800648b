// Every key and mouse action of the main window with what it does: the table of the Help
// dialog, which the manual page and the README repeat.
#pragma once

#include <span>

struct KeyHelp {
    const char* key;
    const char* does;
    // What the key does with View → Classic Keys where that differs; nullptr where not.
    const char* classic = nullptr;
};

std::span<const KeyHelp> KeyHelpTable();
