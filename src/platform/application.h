// The application: one main window, a key table offered every key press first, and
// the Qt event loop. One application exists at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keytable.h"

class QWidget;
class TDialog;
class TWindow;

// Key presses inside the widget go to it first, as they do inside every dock of the main window;
// only those it leaves reach the key table: for panes where one types or moves a selection.
void KeepOwnKeys(QWidget& widget);

class TApplication {
  public:
    explicit TApplication(std::string_view name);
    // argc and argv reach Qt (which may take its own options out) and must outlive the
    // application.
    TApplication(std::string_view name, int& argc, char** argv);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* Current();
    const std::string& GetName() const { return name_; }

    // InitInstance, then the event loop while the status is 0; returns the status,
    // which is the exit code when the loop ended by PostQuitMessage.
    int Run();
    // Base: InitMainWindow, then makes the main window and shows it; the status becomes
    // -3 when there is no main window or it cannot be made.
    virtual void InitInstance();
    virtual void InitMainWindow() {}

    void SetMainWindow(std::unique_ptr<TWindow> window);
    TWindow* GetMainWindow() const { return mainWindow_.get(); }

    // Keys in the table become commands for the main window, whatever widget has the
    // focus; other keys go on as usual. Not while a modal dialog is up.
    void SetKeyTable(std::optional<TKeyTable> table) { keyTable_ = std::move(table); }
    const TKeyTable* GetKeyTable() const { return keyTable_ ? &*keyTable_ : nullptr; }

    // Runs the dialog modally through the modal seam; returns its closing button's id.
    int ExecDialog(TDialog& dialog);

    // Ends the event loop with exitCode; before the loop runs, Run returns it at once.
    void PostQuitMessage(int exitCode);
    bool IsQuitPosted() const { return quitCode_.has_value(); }

    int GetStatus() const { return status_; }

  private:
    std::string name_;
    std::unique_ptr<TWindow> mainWindow_;
    std::optional<TKeyTable> keyTable_;
    std::optional<int> quitCode_;
    int status_ = 0;
    bool looping_ = false;
};
