// Modal dialogs: those built from a dialog template of the resources, and the file
// dialog. They are run through TApplication::ExecDialog, which hands them to the modal
// seam (modal.h); the result is the id of the button that closed the dialog.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialog_ids.h"

class TModalHost;
class TWindow;

class TDialog {
  public:
    TDialog(TWindow* parent, std::string_view templateName);
    virtual ~TDialog() = default;

    TWindow* GetParent() const { return parent_; }
    const std::string& GetTemplateName() const { return templateName_; }

    // Shows the real dialog and waits until it is closed; IdCancel when the template
    // cannot be loaded. The modal seam's default host calls it.
    virtual int Execute();
    // Hands the dialog to the right operation of host.
    virtual int RunThrough(TModalHost& host);
    // Takes what a user would type into the dialog before OK; false when the dialog
    // would refuse it or has nothing to type into.
    virtual bool Enter(std::string_view) { return false; }

  private:
    TWindow* parent_;
    std::string templateName_;
};

// Asks for a whole number from min to max, starting from number; after IdOk number holds
// the one chosen. A number outside the range is refused with the range shown, and the
// dialog stays open.
class TNumberDialog : public TDialog {
  public:
    TNumberDialog(TWindow* parent, std::string_view caption, std::string_view prompt, int min,
                  int max, int& number);

    int Execute() override;
    bool Enter(std::string_view text) override;

  private:
    std::string caption_;
    std::string prompt_;
    int min_;
    int max_;
    int& number_;
};

enum class TFileDialogKind { Open = 32512, SaveAs = 32513 };

// Caption "File Open" or "File Save As". path holds the starting name or pattern
// ("*.pgn": the files ending in .pgn in any letter case), in startFolder when it is relative
// and a folder is given, else in the current directory; after IdOk it holds the chosen path.
// The dialog never reads the files it lists: their icons and types come from their names.
class TFileDialog : public TDialog {
  public:
    TFileDialog(TWindow* parent, TFileDialogKind kind, std::string& path,
                std::string startFolder = {});

    TFileDialogKind GetKind() const { return kind_; }
    std::string& Path() { return path_; }
    const std::string& GetStartFolder() const { return startFolder_; }

    int Execute() override;
    int RunThrough(TModalHost& host) override;

  private:
    TFileDialogKind kind_;
    std::string& path_;
    std::string startFolder_;
};
