// Test-only: whether the resources hold a dialog's template.
#pragma once

#include <string_view>

// Whether the named template is there and sound; a bad one is reported as the program would.
bool HasDialogTemplate(std::string_view name);
