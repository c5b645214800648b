// One-bit images in the plain (text) portable bitmap format, P1: 1 is black.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/images.h"

// Gives nothing, and the reason in error, for anything but one complete image.
std::optional<TBitmap> ParsePbm(std::string_view text, std::string& error);
