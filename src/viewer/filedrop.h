// Files dropped onto a window from a file manager.
#pragma once

#include <functional>
#include <string>

class TWindow;

// From now on a single local file dropped anywhere onto window is handed to open, by its
// path in the system's encoding. Drops of several files, or of anything else, are refused.
void AcceptFileDrops(TWindow& window, std::function<void(const std::string& path)> open);
