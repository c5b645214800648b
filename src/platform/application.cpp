#include "platform/application.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/key_events.h"
#include "platform/modal.h"
#include "platform/qt_app.h"
#include "platform/window.h"

namespace {

TApplication* current = nullptr;

constexpr char OwnKeysProperty[] = "tolvar-own-keys";

// A dock's lists and fields use the arrows and Enter as any list does.
bool KeepsOwnKeys(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(OwnKeysProperty).toBool() || qobject_cast<const QDockWidget*>(widget))
            return true;
    }
    return false;
}

// Offers every key press to the application's key table before any widget sees it, and ends
// the event loop when the main window closes.
class TApplicationFilter : public QObject {
  public:
    explicit TApplicationFilter(TApplication& app) : app_(app) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        TWindow* main = app_.GetMainWindow();
        if (event->type() == QEvent::Close && main && receiver == main->GetFrameWidget()) {
            app_.PostQuitMessage(0);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        const TKeyTable* table = app_.GetKeyTable();
        if (!widget || !main || !table || QApplication::activeModalWidget()) return false;
        // Keys that work the menu bar (after Alt) stay with it.
        if (widget->window() != main->GetFrameWidget() || qobject_cast<QMenuBar*>(widget))
            return false;
        if (KeepsOwnKeys(widget)) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A list passes Enter on after choosing, and an arrow at its end, to the window: such
        // keys are not the board's. Ctrl's keys are the window's commands wherever the focus is.
        if (widget == main->GetFrameWidget() && KeepsOwnKeys(QApplication::focusWidget()) &&
            !(key->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        auto command = table->Translate(ToKeyPress(*key));
        if (!command) return false;
        main->DispatchCommand(*command);
        return true;
    }

  private:
    TApplication& app_;
};

TApplicationFilter* filter = nullptr;

} // namespace

void KeepOwnKeys(QWidget& widget) {
    widget.setProperty(OwnKeysProperty, true);
}

TApplication* TWindow::GetApplication() const {
    return TApplication::Current();
}

TApplication::TApplication(std::string_view name) : name_(name) {
    EnsureQtApplication().setApplicationName(QString::fromUtf8(name.data(), name.size()));
    current = this;
    filter = new TApplicationFilter(*this);
    qApp->installEventFilter(filter);
}

// Qt is made from the program's arguments before the other constructor would make it
// without them.
TApplication::TApplication(std::string_view name, int& argc, char** argv)
    : TApplication((EnsureQtApplication(&argc, argv), name)) {}

TApplication::~TApplication() {
    // The window goes first, while Current() still returns this object and the filter is still
    // installed.
    mainWindow_.reset();
    qApp->removeEventFilter(filter);
    delete filter;
    filter = nullptr;
    current = nullptr;
}

TApplication* TApplication::Current() {
    return current;
}

int TApplication::Run() {
    InitInstance();
    if (status_ != 0) {
        GetModalHost().MessageBox(nullptr, "The main window could not be made.", name_,
                                  MbOk | MbIconStop);
        return status_;
    }
    // A quit posted during InitInstance finds no loop to end, so its code is kept: after
    // PostQuitMessage(2) there, Run returns 2 without entering the loop. A failed start is
    // reported before this and wins.
    if (quitCode_) return status_ = *quitCode_;
    looping_ = true;
    status_ = QApplication::exec();
    looping_ = false;
    return status_;
}

void TApplication::InitInstance() {
    InitMainWindow();
    // InitMainWindow has to leave a window set; none, or one whose Create fails, gives status -3,
    // which Run reports.
    if (!mainWindow_ || !mainWindow_->Create()) {
        status_ = -3;
        return;
    }
    mainWindow_->Show(true);
}

void TApplication::SetMainWindow(std::unique_ptr<TWindow> window) {
    mainWindow_ = std::move(window);
}

int TApplication::ExecDialog(TDialog& dialog) {
    return dialog.RunThrough(GetModalHost());
}

void TApplication::PostQuitMessage(int exitCode) {
    quitCode_ = exitCode;
    if (looping_) QCoreApplication::exit(exitCode);
}
