// Child controls of a window. Each is made with new and belongs to its parent window,
// which deletes it; the parent's client coordinates place it.
//
// Texts are the program's single bytes: CR LF (or a lone LF) breaks a line, and they
// are decoded as UTF-8 when valid UTF-8, else as Latin-1. GetText gives back the bytes set.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/geometry.h"

class QObject;
class QWidget;
class TWindow;
class TScrollBarWidget;

class TControl {
  public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    int GetId() const { return id_; }
    TWindow* GetParent() const { return parent_; }
    TRect GetRect() const; // in the parent's client coordinates
    void MoveWindow(const TRect& rect);
    void SetFocus();
    bool HasFocus() const;
    void Show(bool visible);
    bool IsShown() const;
    QWidget* GetWidget() const { return widget_; }

  protected:
    // Takes widget (already a child of parent's client area) and places it at rect.
    TControl(TWindow* parent, int id, QWidget* widget, const TRect& rect);

  private:
    TWindow* parent_;
    int id_;
    QWidget* widget_;
};

// A vertical (or horizontal) scroll bar, range 0 to 100 and position 0 when made,
// 1 per line and 10 per page. The user's line, page, top, bottom and thumb actions move
// it, and when the action ends (the mouse button or key is released) the parent's
// response for the bar's id runs once; dragging the thumb notifies nothing until then but
// the watcher of the drag, if any.
class TScrollBar : public TControl {
  public:
    TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool horizontal = false);

    // Replaces the range without redrawing; max below min counts as min. The position
    // is clamped into the new range.
    void SetRange(int min, int max);
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Clamped to the range; nothing happens when it is the position already held.
    void SetPosition(int position);
    int GetPosition() const;
    // Moves by step (clamped) unless step is 0; returns the position.
    int DeltaPos(int step);
    // Called with each position the thumb passes while the user drags it, before the drop.
    void WhileDragged(std::function<void(int position)> watch);

  private:
    TScrollBarWidget* bar_;
    std::function<void(int position)> dragWatch_;
    bool dragWatched_ = false;
};

// A control that shows a text. Setting a text replaces all of it and is visible at once,
// even while a long response keeps the event loop from running.
class TTextControl : public TControl {
  public:
    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }

  protected:
    TTextControl(TWindow* parent, int id, QWidget* widget, const TRect& rect);
    virtual void showText(std::string_view text) = 0;

  private:
    std::string text_;
};

// Left-aligned static text, wrapped at word boundaries, no tab stop.
class TStatic : public TTextControl {
  public:
    TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h);

  protected:
    void showText(std::string_view text) override;
};

// Left-aligned static text, wrapped at word boundaries (and inside a word longer than a
// line), no tab stop. Text that does not fit scrolls, by the wheel and by a vertical scroll
// bar shown only then.
class TScrollingStatic : public TTextControl {
  public:
    TScrollingStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h);

  protected:
    void showText(std::string_view text) override;
};

// Multi-line edit control with a border, both scroll bars, a tab stop and no text limit;
// lines are not wrapped.
class TEdit : public TTextControl {
  public:
    TEdit(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h);

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    // Puts the text the user selected on the clipboard; false when none is selected.
    bool CopySelection();

  protected:
    void showText(std::string_view text) override;
};

// Ordinary push button with a tab stop; a click runs the parent's response for its id.
class TButton : public TControl {
  public:
    TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h);
    const std::string& GetText() const { return text_; }

  private:
    std::string text_;
};

// A widget of the program's own among the window's controls, placed, focused and deleted as
// they are.
class TWidgetControl : public TControl {
  public:
    // widget becomes a child of parent's client area.
    TWidgetControl(TWindow* parent, int id, QWidget* widget);
};
