// Top-level windows: caption, menu, icon, a client area drawn into a pixel buffer,
// child controls, a response table, timers and the invalidated region.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/images.h"
#include "platform/pixels.h"
#include "platform/responses.h"

class QAction;
class QWidget;
class TApplication;
class TControl;
class TDC;
struct TWindowImpl;

// Where and how the window is made; read by Create.
struct TWindowAttr {
    int X = 0; // screen position of the frame
    int Y = 0;
    int W = 640; // size of the frame
    int H = 480;
    std::string Menu; // name of a menu resource; empty for none
};

struct TWindowClass {
    std::string Name;
    std::optional<TIcon> Icon; // none: the system's standard application icon
};

class TWindow {
  public:
    // parent is the owner (for dialogs and message boxes), or nullptr.
    TWindow(TWindow* parent, std::string_view title);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindowAttr Attr;
    TResponseTable Responses;

    // Makes the window on the screen from GetWindowClass and Attr, then runs
    // SetupWindow. False when the menu named in Attr cannot be loaded.
    bool Create();
    void Show(bool visible = true);

    virtual std::string GetClassName() const { return "TWindow"; }
    virtual void GetWindowClass(TWindowClass& windowClass);
    virtual void SetupWindow() {}
    // Draws the client area. dc is clipped to the invalidated region, whose bounds are
    // given; what lies outside stays as it was.
    virtual void Paint(TDC& dc, const TRect& invalidBounds);
    // After a change of the window's size (by the user, the window manager or Resize);
    // the client area is blank then and wholly invalidated.
    virtual void WMSize() {}
    // The mouse wheel turned over the client area at the point given: whole notches, positive
    // away from the user.
    virtual void WMMouseWheel(int /*notches*/, const TPoint& /*at*/) {}
    // Whether the window may close when the user closes its frame; false keeps it open.
    virtual bool CanClose() { return true; }

    void AssignMenu(std::string_view name) { Attr.Menu = name; }
    void SetCaption(std::string_view caption);
    const std::string& GetCaption() const;
    TWindow* GetParent() const;
    TApplication* GetApplication() const; // the running application, or nullptr

    // Into the response table; false when it has no entry.
    bool DispatchCommand(int id);
    bool DispatchControl(int id);
    bool DispatchTimer(int timerId);

    // A message box through the modal seam; see modal.h for styles and results.
    int MessageBox(std::string_view text, std::string_view caption, unsigned style);

    // Timer messages every period until killed. SetTimer returns id, or 0 on failure;
    // KillTimer returns false when no such timer runs.
    int SetTimer(int id, int milliseconds);
    bool KillTimer(int id);
    std::optional<int> GetTimerPeriod(int id) const; // none when not running

    // Marks part of the client area for the next paint; the background is never erased.
    void InvalidateRect(const TRect& rect);
    void Invalidate();
    // Paints the invalidated region now, if any, and shows the result.
    void UpdateWindow();
    // What has been invalidated since the last paint.
    const TRegion& GetInvalidRegion() const;
    // The pixels the client area shows.
    const TPixels& GetClientPixels() const;
    TSize GetClientSize() const;
    // The window's own size, menu bar included, without the frame the window manager adds.
    TSize GetWindowSize() const;
    void Resize(const TSize& size);
    // The user cannot make the window smaller than this.
    void SetMinimumSize(const TSize& size);

    // The child that gets the focus back when the window is activated; nullptr for none.
    void SetFocusChild(TControl* child);
    TControl* GetFocusChild() const;

    // Runs a menu item as if the user chose it; false when the menu has no such command.
    bool ActivateMenuItem(int command);
    // The menu's item for the command, to check it or to put items beside it; nullptr when
    // the menu has none.
    QAction* MenuAction(int command) const;

    // For the layer's own controls and dialogs.
    QWidget* GetFrameWidget() const;
    QWidget* GetClientWidget() const;
    void AdoptChild(TControl* child);

  private:
    std::unique_ptr<TWindowImpl> impl_;
    friend struct TWindowImpl;
};
