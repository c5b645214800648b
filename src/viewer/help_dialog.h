// Help → Help: the keys and mouse actions as a table, under the words of the HelpDialog
// template, with its caption and its button.
#pragma once

#include "platform/dialog.h"

class HelpDialog : public TDialog {
  public:
    explicit HelpDialog(TWindow* parent) : TDialog(parent, "HelpDialog") {}

    int Execute() override;
};
