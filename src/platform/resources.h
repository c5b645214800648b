// The program's own resources, embedded in the executable and loaded by name.
// Names are matched without regard to case. A missing or malformed resource gives
// nothing and a message on the standard error stream naming it and the fault.
#pragma once

#include <optional>
#include <string_view>

#include "platform/images.h"
#include "platform/keytable.h"
#include "platform/menu.h"

std::optional<TBitmap> LoadBitmap(std::string_view name);
std::optional<TIcon> LoadIcon(std::string_view name);
std::optional<TMenu> LoadMenu(std::string_view name);
std::optional<TKeyTable> LoadKeyTable(std::string_view name);
