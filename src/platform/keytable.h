// Key tables: keys that become commands for the main window, whatever has the focus.
#pragma once

#include <optional>
#include <vector>

enum class TVirtualKey { None, Up, Down, Left, Right, Enter, Home, End, PageUp, PageDown, Escape, Delete };

// One key press: a virtual key, or else the character it types (0 if none).
struct TKeyPress {
    TVirtualKey key = TVirtualKey::None;
    char character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// A virtual key matches only with no modifier held; a character matches as typed
// (so "R" arrives with Shift), but not with Control or Alt. An entry with control matches
// only with Control held, Shift as the entry says, no Alt, and its letter in either case.
struct TKeyTableEntry {
    TVirtualKey key = TVirtualKey::None; // None: the entry is for character
    char character = 0;
    int command = 0;
    bool control = false;
    bool shift = false; // with control only
};

class TKeyTable {
  public:
    explicit TKeyTable(std::vector<TKeyTableEntry> entries) : entries_(std::move(entries)) {}

    // The command of the first matching entry.
    std::optional<int> Translate(const TKeyPress& key) const;

  private:
    std::vector<TKeyTableEntry> entries_;
};
