// System services: cursors, the clipboard, the screen's size and the focus.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

class TControl;

enum class TCursor { Arrow, Hourglass };
// Shown at once, over every window of the program.
void SetCursor(TCursor cursor);
TCursor GetCursor();

// Plain text; the bytes are decoded as the controls decode them. False when the
// clipboard cannot take it.
bool SetClipboardText(std::string_view text);
// UTF-8; none when the clipboard holds no text.
std::optional<std::string> GetClipboardText();

// The primary screen's size in pixels; 0 x 0 when there is none.
TSize GetScreenSize();

// Gives the keyboard focus to control; nullptr: no control keeps it.
void SetFocus(TControl* control);
// The control that has the keyboard focus, or nullptr.
TControl* GetFocus();
