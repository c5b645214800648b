/*
 * Loads the dialog's template and keeps only whether that succeeded.
 */
#include "dialog_lookup.h"

#include "platform/dialog_template.h"

bool HasDialogTemplate(std::string_view name) {
    return LoadDialogTemplate(name).has_value();
}
