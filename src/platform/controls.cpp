/*
 * Wraps Qt widgets as child controls of a TWindow: scroll bars, texts, edits, buttons and widgets
 * made elsewhere. A control's widget is made or put inside the window's client widget, then passed
 * to TControl, which places it, shows it and makes it known to the window. Scroll bars and buttons
 * report back through the window's DispatchControl with their id. Text goes through SetText, which
 * keeps the bytes and leaves it to the showText of the concrete class to decode them into its
 * widget.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/scrollbar_widget.h"
#include "platform/text_codec.h"
#include "platform/whole_lines_text.h"
#include "platform/window.h"

namespace {

// Turns a corner and a size into edges: 10, 20, 30, 40 becomes left 10, top 20, right 40, bottom
// 60.
TRect rectOf(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

} // namespace

// Takes over the widget, which the destructor deletes.
TControl::TControl(TWindow* parent, int id, QWidget* widget, const TRect& rect)
    : parent_(parent), id_(id), widget_(widget) {
    widget_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // Leads back from the bare widget to its control. The pointer is untyped, so a reader must
    // cast it to TControl.
    widget_->setProperty("tolvarControl", QVariant::fromValue(static_cast<void*>(this)));
    widget_->setVisible(true);
    // The derived part of the control is not built yet, so a virtual call made from here would not
    // reach its overrides.
    parent_->AdoptChild(this);
}

TControl::~TControl() {
    delete widget_;
}

TRect TControl::GetRect() const {
    const QRect g = widget_->geometry();
    return rectOf(g.x(), g.y(), g.width(), g.height());
}

void TControl::MoveWindow(const TRect& rect) {
    widget_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void TControl::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}
bool TControl::HasFocus() const {
    return widget_->hasFocus();
}

void TControl::Show(bool visible) {
    widget_->setVisible(visible);
}

// Asks for the control's own state: isVisible would also be false while the window around it is
// hidden.
bool TControl::IsShown() const {
    return !widget_->isHidden();
}

// The callback holds the window and the id, not this control, as the widget is made before the
// base class is.
TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool horizontal)
    : TControl(parent, id,
               new TScrollBarWidget(horizontal ? Qt::Horizontal : Qt::Vertical,
                                    parent->GetClientWidget(),
                                    [parent, id] { parent->DispatchControl(id); }),
               rectOf(x, y, w, h)) {
    bar_ = static_cast<TScrollBarWidget*>(GetWidget());
    bar_->setRange(0, 100);
    bar_->setValue(0);
}

void TScrollBar::SetRange(int min, int max) {
    // A max below min leaves a single position: 5 and 2 give the range 5 to 5.
    bar_->setRange(min, std::max(min, max));
}
int TScrollBar::GetRangeMin() const {
    return bar_->minimum();
}
int TScrollBar::GetRangeMax() const {
    return bar_->maximum();
}

void TScrollBar::SetPosition(int position) {
    position = std::clamp(position, bar_->minimum(), bar_->maximum());
    if (position != bar_->value()) bar_->setValue(position);
}

int TScrollBar::GetPosition() const {
    return bar_->value();
}

// Returns where the bar stands after the step, which may be short of it: at 98 in a range to 100,
// a step of 5 returns 100.
int TScrollBar::DeltaPos(int step) {
    if (step != 0) SetPosition(GetPosition() + step);
    return GetPosition();
}

void TScrollBar::WhileDragged(std::function<void(int position)> watch) {
    dragWatch_ = std::move(watch);
    // The connection is made once; later calls only replace the watcher, and an empty one silences
    // it.
    if (dragWatched_) return;
    dragWatched_ = true;
    // Once the bar stands at the position, which sliderMoved comes before.
    QObject::connect(bar_, &QAbstractSlider::valueChanged, bar_, [this](int position) {
        // Changes made while the slider is not held down, as by SetPosition, are not reported.
        if (bar_->isSliderDown() && dragWatch_) dragWatch_(position);
    });
}

// Sets no text: showText of the derived class cannot be reached from here, so each derived
// constructor calls SetText itself.
TTextControl::TTextControl(TWindow* parent, int id, QWidget* widget, const TRect& rect)
    : TControl(parent, id, widget, rect) {}

void TTextControl::SetText(std::string_view text) {
    text_ = text;
    // Passes the stored copy, which holds even if text was a view into the old contents.
    showText(text_);
    // At once: a long response may keep the event loop from painting for a while.
    GetWidget()->repaint();
}

TStatic::TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h)
    : TTextControl(parent, id, new QLabel(parent->GetClientWidget()), rectOf(x, y, w, h)) {
    auto* label = static_cast<QLabel*>(GetWidget());
    // Otherwise the label would guess the format and could take angle brackets in the text for
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    SetText(text);
}

void TStatic::showText(std::string_view text) {
    static_cast<QLabel*>(GetWidget())->setText(DecodeDisplayText(text));
}

TScrollingStatic::TScrollingStatic(TWindow* parent, int id, std::string_view text, int x, int y,
                                   int w, int h)
    : TTextControl(parent, id, new WholeLinesText(parent->GetClientWidget()), rectOf(x, y, w, h)) {
    // A read-only text without frame, ground or cursor looks as a static does, and scrolls.
    auto* pane = static_cast<QPlainTextEdit*>(GetWidget());
    pane->setReadOnly(true);
    pane->setFrameStyle(QFrame::NoFrame);
    pane->setTextInteractionFlags(Qt::NoTextInteraction);
    pane->setFocusPolicy(Qt::NoFocus);
    pane->setContextMenuPolicy(Qt::NoContextMenu);
    pane->viewport()->setAutoFillBackground(false);
    pane->viewport()->setCursor(Qt::ArrowCursor);
    pane->setBackgroundVisible(false);
    pane->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    pane->document()->setDocumentMargin(0);
    pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks even a word wider than the pane, whose end could not be reached without a horizontal
    // bar.
    pane->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pane->setUndoRedoEnabled(false);
    SetText(text);
}

// Trims only what is shown: "a\n\n" appears as "a", while SetText has kept the whole text.
void TScrollingStatic::showText(std::string_view text) {
    // Line ends after the last line (the blank line that ends a tag section) are no lines to
    // scroll to: kept, they would show the bar for a text that fits.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    auto* pane = static_cast<WholeLinesText*>(GetWidget());
    pane->setPlainText(DecodeDisplayText(text));
    pane->FitWholeLines();
}

TEdit::TEdit(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h)
    : TTextControl(parent, id, new QPlainTextEdit(parent->GetClientWidget()), rectOf(x, y, w, h)) {
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setUndoRedoEnabled(false);
    SetText(text);
}

void TEdit::showText(std::string_view text) {
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    // Replaces the whole document, so the cursor and selection do not survive.
    edit->setPlainText(DecodeDisplayText(text));
}

void TEdit::SetReadOnly(bool readOnly) {
    static_cast<QPlainTextEdit*>(GetWidget())->setReadOnly(readOnly);
}

bool TEdit::IsReadOnly() const {
    return static_cast<QPlainTextEdit*>(GetWidget())->isReadOnly();
}

// Without a selection it leaves the clipboard alone and returns false, so that the caller can
// tell.
bool TEdit::CopySelection() {
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    if (!edit->textCursor().hasSelection()) return false;
    edit->copy();
    return true;
}

TButton::TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h)
    : TControl(parent, id, new QPushButton(DecodeBytes(text), parent->GetClientWidget()),
               rectOf(x, y, w, h)),
      text_(text) {
    auto* button = static_cast<QPushButton*>(GetWidget());
    // In a dialog Qt makes push buttons auto-default, and Enter could then press this one unasked.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, button,
                     [parent, id] { parent->DispatchControl(id); });
}

namespace {

// Before it is shown, or it would be shown as a window of its own.
QWidget* InClientArea(QWidget* widget, TWindow* parent) {
    // Setting the parent also hides the widget; the TControl constructor shows it again.
    widget->setParent(parent->GetClientWidget());
    return widget;
}

} // namespace

// Starts with an empty rectangle, so the widget still has to be given its place, as with
// MoveWindow. It belongs to the control from here on and is deleted with it.
TWidgetControl::TWidgetControl(TWindow* parent, int id, QWidget* widget)
    : TControl(parent, id, InClientArea(widget, parent), rectOf(0, 0, 0, 0)) {}
