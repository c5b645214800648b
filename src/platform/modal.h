// The modal seam: every message box and every dialog run goes through one replaceable
// host, so that tests can answer them while the program shows real ones.
#pragma once

#include <string_view>

#include "platform/dialog.h"

class TWindow;

// Message box styles, combined with |.
inline constexpr unsigned MbOk = 0x00;
inline constexpr unsigned MbYesNoCancel = 0x03;
inline constexpr unsigned MbYesNo = 0x04;
inline constexpr unsigned MbIconStop = 0x10;
inline constexpr unsigned MbIconExclamation = 0x30;

class TModalHost {
  public:
    virtual ~TModalHost() = default;
    // IdOk for an OK box; IdYes or IdNo for a Yes/No box, or IdCancel with Cancel too.
    virtual int MessageBox(TWindow* owner, std::string_view text, std::string_view caption,
                           unsigned style) = 0;
    // The id of the closing button.
    virtual int RunDialog(TDialog& dialog) = 0;
    // IdOk with dialog.Path() set to the chosen path, or IdCancel.
    virtual int RunFileDialog(TFileDialog& dialog) = 0;
};

// The host in use: by default the one that shows real Qt dialogs.
TModalHost& GetModalHost();
// nullptr brings back the default host.
void SetModalHost(TModalHost* host);

// Puts a host in place for the lifetime of the object.
class TScopedModalHost {
  public:
    explicit TScopedModalHost(TModalHost& host) : previous_(&GetModalHost()) {
        SetModalHost(&host);
    }
    ~TScopedModalHost() { SetModalHost(previous_); }
    TScopedModalHost(const TScopedModalHost&) = delete;
    TScopedModalHost& operator=(const TScopedModalHost&) = delete;

  private:
    TModalHost* previous_;
};
