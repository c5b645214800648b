/*
 * Puts TWindow on top of two Qt widgets, a frame with caption and menu and a client area inside
 * it, with TWindowImpl holding them and the window's state. Drawing goes through a pixel buffer:
 * an invalidation adds to a region and asks Qt for a paint event, which runs Paint clipped to that
 * region and then copies the buffer to the screen. Wheel, timer, size and close events travel the
 * other way, from the widgets to TWindow's virtual methods or its response table. The constructor
 * makes the widgets, but the menu, the size and SetupWindow wait for Create.
 */
#include "platform/window.h"

#include <map>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimerEvent>
#include <QWheelEvent>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/qt_app.h"
#include "platform/qt_images.h"
#include "platform/resources.h"
#include "platform/text_codec.h"

namespace {

// The image borrows the buffer's memory instead of copying it, so it must not outlive the pixels
// or their next change of size. A row is width times 4 bytes, without padding.
QImage wrap(const TPixels& pixels) {
    return QImage(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                  pixels.Width() * 4, QImage::Format_RGB32);
}

} // namespace

// The client area: shows the window's pixel buffer, painting the invalidated region
// into it first, and carries the window's timers.
class TClientWidget : public QWidget {
  public:
    TClientWidget(TWindowImpl& window, QWidget* parent) : QWidget(parent), window_(window) {
        setObjectName(QStringLiteral("tolvar-client"));
        // Qt need not clear the background first, as paintEvent covers the whole exposed rectangle
        // from the buffer.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
    }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    TWindowImpl& window_;
    int wheelTurn_ = 0; // eighths of a degree not yet a whole notch
};

// The frame: caption, menu bar and the client area. Closing the main window ends the
// application's loop; activation hands the focus back to the remembered child.
class TFrameWidget : public QMainWindow {
  public:
    explicit TFrameWidget(TWindowImpl& window) : window_(window) {}

  protected:
    bool event(QEvent* event) override;

  private:
    TWindowImpl& window_;
};

struct TWindowImpl {
    TWindowImpl(TWindow& self, TWindow* parent, std::string_view title)
        : self(self), parent(parent), caption(title) {
        EnsureQtApplication();
        frame = new TFrameWidget(*this);
        // The frame is the client's Qt parent and deletes it, so the destructor deletes the frame
        // alone.
        client = new TClientWidget(*this, frame);
        frame->setCentralWidget(client);
        frame->setWindowTitle(DecodeBytes(caption));
    }
    ~TWindowImpl() {
        children.clear(); // their widgets go before the frame that holds them
        delete frame;
    }

    // Brings the buffer to the client's size; a new size blanks and invalidates everything,
    // so that nothing of the old layout is left.
    void syncSize() {
        const QSize size = client->size();
        if (size.width() == pixels.Width() && size.height() == pixels.Height()) return;
        pixels = TPixels(size.width(), size.height());
        invalid.Clear();
        invalid.Add(pixels.Bounds());
    }

    void paintInvalid() {
        syncSize();
        if (invalid.IsEmpty()) return;
        TRegion area = invalid;
        invalid.Clear(); // invalidations made while painting wait for the next paint
        TDC dc(pixels, area);
        self.Paint(dc, area.Bounds());
    }

    // A control's inner widgets (the text area of an edit) count as the control.
    TControl* childWithFocus() const {
        // The focus is the whole program's: when it lies in another window, no child matches and
        // the result is nullptr.
        const QWidget* focused = QApplication::focusWidget();
        if (!focused) return nullptr;
        for (const auto& child : children) {
            if (child->GetWidget() == focused || child->GetWidget()->isAncestorOf(focused))
                return child.get();
        }
        return nullptr;
    }

    TWindow& self;
    TWindow* parent;
    std::string caption;
    TFrameWidget* frame;
    TClientWidget* client;
    std::vector<std::unique_ptr<TControl>> children;
    TPixels pixels;
    TRegion invalid;
    struct Timer {
        int qtId;
        int period;
    };
    // From the window's own timer ids to Qt's, which Qt picks itself.
    std::map<int, Timer> timers;
    std::map<int, QAction*> menuCommands;
    // Not owned; replaced at each deactivation by the child that has the focus then, if any.
    TControl* focusChild = nullptr;
    // Until Create has placed and sized the frame, resize events adjust the buffer but do not
    // reach WMSize.
    bool created = false;
};

void TClientWidget::paintEvent(QPaintEvent* event) {
    // When the area was merely uncovered, nothing is invalid: Paint does not run and the kept
    // pixels are copied again.
    window_.paintInvalid();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), wrap(window_.pixels), area);
}

void TClientWidget::resizeEvent(QResizeEvent*) {
    // The buffer comes first, so that WMSize finds it at the new size, blank and wholly
    // invalidated.
    window_.syncSize();
    if (window_.created) window_.self.WMSize();
}

void TClientWidget::wheelEvent(QWheelEvent* event) {
    // A fine-grained wheel or touchpad sends parts of a notch; they add up.
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    // With 120 to a notch, three turns of 50 add up to 150: one notch is reported and 30 stay for
    // the next event. Division rounds toward zero, so -150 gives -1 and leaves -30.
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / notch;
    wheelTurn_ -= notches * notch;
    // Accepted even when no whole notch has come together, so that Qt does not pass the event on
    // to the frame.
    event->accept();
    if (notches == 0) return;
    const QPoint at = event->position().toPoint();
    window_.self.WMMouseWheel(notches, {at.x(), at.y()});
}

void TClientWidget::timerEvent(QTimerEvent* event) {
    for (const auto& [id, timer] : window_.timers) {
        if (timer.qtId == event->timerId()) {
            // The loop ends right after the dispatch, because a handler may set or kill timers and
            // so change the map being walked.
            window_.self.DispatchTimer(id);
            return;
        }
    }
}

bool TFrameWidget::event(QEvent* event) {
    // A refused close is reported as handled and never reaches QMainWindow, which would otherwise
    // accept it and hide the frame.
    if (event->type() == QEvent::Close && !window_.self.CanClose()) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::WindowDeactivate) {
        // Becomes nullptr when the focus is on the client itself or in a docked pane; the client
        // is then the fallback on activation.
        window_.focusChild = window_.childWithFocus();
    } else if (event->type() == QEvent::WindowActivate) {
        // Qt then gives the focus to whatever widget holds it within the window. A pane docked
        // beside the client keeps the focus it was given meanwhile, as after a message box.
        const QWidget* held = focusWidget();
        const bool inPane = held && held != window_.client && !window_.client->isAncestorOf(held);
        if (inPane) return QMainWindow::event(event);
        if (window_.focusChild) {
            window_.focusChild->SetFocus();
        } else {
            window_.client->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    return QMainWindow::event(event);
}

TWindow::TWindow(TWindow* parent, std::string_view title)
    : impl_(std::make_unique<TWindowImpl>(*this, parent, title)) {}

// Defined here because unique_ptr needs the complete TWindowImpl to delete it.
TWindow::~TWindow() = default;

// The menu is loaded before anything on the frame is changed, so a failure leaves the frame as it
// was and SetupWindow not run.
bool TWindow::Create() {
    TWindowClass windowClass;
    windowClass.Name = GetClassName();
    GetWindowClass(windowClass);
    if (!Attr.Menu.empty()) {
        auto menu = LoadMenu(Attr.Menu);
        if (!menu) return false;
        QMenuBar* bar = impl_->frame->menuBar();
        bar->clear();
        impl_->menuCommands.clear();
        // A lambda cannot name itself, so it is handed itself as self to descend into nested
        // popups.
        auto addItems = [this](auto& self, QMenu* into,
                               const std::vector<TMenuItem>& items) -> void {
            for (const TMenuItem& item : items) {
                if (item.separator) {
                    into->addSeparator();
                } else if (!item.popup.empty()) {
                    self(self, into->addMenu(DecodeBytes(item.text)), item.popup);
                } else {
                    QAction* action = into->addAction(DecodeBytes(item.text));
                    const int command = item.command;
                    // The frame is the connection's context: once it is destroyed, the lambda with
                    // its pointer to this window can no longer be called.
                    QObject::connect(action, &QAction::triggered, impl_->frame,
                                     [this, command] { DispatchCommand(command); });
                    // When two items share a command, both dispatch it, but the later one is what
                    // MenuAction and ActivateMenuItem find.
                    impl_->menuCommands[command] = action;
                }
            }
        };
        // Top-level entries become menus of the bar in any case; a command or separator mark on
        // them is not looked at.
        for (const TMenuItem& popup : menu->popups) {
            addItems(addItems, bar->addMenu(DecodeBytes(popup.text)), popup.popup);
        }
    }
    impl_->frame->setObjectName(QString::fromStdString(windowClass.Name));
    if (windowClass.Icon) {
        impl_->frame->setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(*windowClass.Icon))));
    }
    impl_->frame->move(Attr.X, Attr.Y);
    impl_->frame->resize(Attr.W, Attr.H);
    // Set before SetupWindow, so that a resize event during the setup is reported to WMSize.
    impl_->created = true;
    SetupWindow();
    return true;
}

void TWindow::Show(bool visible) {
    impl_->frame->setVisible(visible);
    if (visible) impl_->frame->activateWindow();
}

// Create has already filled in the name and left the icon empty, so the default has nothing to
// add.
void TWindow::GetWindowClass(TWindowClass&) {}

void TWindow::Paint(TDC&, const TRect&) {}

void TWindow::SetCaption(std::string_view caption) {
    impl_->caption = caption;
    impl_->frame->setWindowTitle(DecodeBytes(caption));
}

const std::string& TWindow::GetCaption() const {
    return impl_->caption;
}
TWindow* TWindow::GetParent() const {
    return impl_->parent;
}
bool TWindow::DispatchCommand(int id) {
    return Responses.DispatchCommand(id);
}
bool TWindow::DispatchControl(int id) {
    return Responses.DispatchControl(id);
}
bool TWindow::DispatchTimer(int) {
    // The table's timer response takes no id, so every timer of the window leads to the same call
    // unless its handler tells them apart elsewhere.
    return Responses.DispatchTimer();
}

int TWindow::SetTimer(int id, int milliseconds) {
    // An id of 0 could not be told from the failure result. A period of 0 is let through: Qt then
    // fires the timer whenever its event loop has nothing else to do.
    if (id == 0 || milliseconds < 0) return 0;
    // Setting a running id replaces its timer; without this the old Qt timer would go on with no
    // entry leading to it.
    KillTimer(id);
    const int qtId = impl_->client->startTimer(milliseconds);
    if (qtId == 0) return 0;
    impl_->timers[id] = {qtId, milliseconds};
    return id;
}

bool TWindow::KillTimer(int id) {
    auto found = impl_->timers.find(id);
    if (found == impl_->timers.end()) return false;
    impl_->client->killTimer(found->second.qtId);
    impl_->timers.erase(found);
    return true;
}

std::optional<int> TWindow::GetTimerPeriod(int id) const {
    auto found = impl_->timers.find(id);
    if (found == impl_->timers.end()) return std::nullopt;
    return found->second.period;
}

void TWindow::InvalidateRect(const TRect& rect) {
    // Both steps are needed: the region tells paintInvalid what to redraw, and update brings the
    // paint event that calls it. With update alone the old pixels would merely be copied again.
    impl_->invalid.Add(rect);
    impl_->client->update(rect.left, rect.top, rect.Width(), rect.Height());
}

void TWindow::Invalidate() {
    // The buffer may still have an older size, and its bounds would then miss part of the client.
    impl_->syncSize();
    InvalidateRect(impl_->pixels.Bounds());
}

void TWindow::UpdateWindow() {
    // Paint runs before this method returns, while update only queues the copy to the screen for
    // the event loop.
    impl_->paintInvalid();
    impl_->client->update();
}

const TRegion& TWindow::GetInvalidRegion() const {
    // A live reference: the region is emptied before Paint is called, so within Paint it holds
    // only what was invalidated since.
    return impl_->invalid;
}

const TPixels& TWindow::GetClientPixels() const {
    // Fits the size but does not paint, so invalidated parts still show old or blank pixels until
    // UpdateWindow or a paint event.
    impl_->syncSize();
    return impl_->pixels;
}

TSize TWindow::GetClientSize() const {
    return {impl_->client->width(), impl_->client->height()};
}

TSize TWindow::GetWindowSize() const {
    return {impl_->frame->width(), impl_->frame->height()};
}

void TWindow::Resize(const TSize& size) {
    impl_->frame->resize(size.cx, size.cy);
}

void TWindow::SetMinimumSize(const TSize& size) {
    impl_->frame->setMinimumSize(size.cx, size.cy);
}

void TWindow::SetFocusChild(TControl* child) {
    // Only remembered for the next activation; the focus does not move now.
    impl_->focusChild = child;
}
TControl* TWindow::GetFocusChild() const {
    return impl_->focusChild;
}

bool TWindow::ActivateMenuItem(int command) {
    auto found = impl_->menuCommands.find(command);
    if (found == impl_->menuCommands.end()) return false;
    // Goes through the same connection as a user's choice. The result of DispatchCommand is
    // dropped there, so true means that the item exists, not that a response ran.
    found->second->trigger();
    return true;
}

QAction* TWindow::MenuAction(int command) const {
    auto found = impl_->menuCommands.find(command);
    return found == impl_->menuCommands.end() ? nullptr : found->second;
}

QWidget* TWindow::GetFrameWidget() const {
    return impl_->frame;
}
QWidget* TWindow::GetClientWidget() const {
    return impl_->client;
}
void TWindow::AdoptChild(TControl* child) {
    // The window takes ownership: the control must come from new and be adopted once, and is
    // deleted with the window.
    impl_->children.emplace_back(child);
}
