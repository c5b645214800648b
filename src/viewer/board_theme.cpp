/*
 * Keeps the board themes in one constant table and finds them by name, whatever the case. The
 * table lives as long as the program, so a caller may keep the references and pointers it gets.
 */
#include "board_theme.h"

#include <array>
#include <cctype>

namespace {

const std::array<BoardTheme, 4> Themes = {{
    {"Classic", true, LightSquareColour, DarkSquareColour, {}},
    {"Brown", false, {240, 217, 181}, {181, 136, 99}, {205, 210, 106}},
    {"Green", false, {238, 238, 210}, {118, 150, 86}, {246, 246, 105}},
    {"Blue", false, {222, 227, 230}, {140, 162, 173}, {155, 199, 0}},
}};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, so each char passes through unsigned char first.
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::span<const BoardTheme> BoardThemes() {
    return Themes;
}

const BoardTheme* FindBoardTheme(std::string_view name) {
    for (const BoardTheme& theme : Themes) {
        if (SameName(theme.name, name)) return &theme;
    }
    return nullptr;
}

const BoardTheme& DefaultBoardTheme() {
    // Index 1 is Brown; reordering the table changes the default theme.
    return Themes[1];
}

std::string BoardThemeNames() {
    std::string names;
    for (const BoardTheme& theme : Themes) {
        if (!names.empty()) names += ", ";
        for (const char* c = theme.name; *c; ++c)
            names += char(std::tolower(static_cast<unsigned char>(*c)));
    }
    return names;
}
