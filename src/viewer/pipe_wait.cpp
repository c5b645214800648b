/*
 * Waits for data on a descriptor inside a local event loop, so the windows go on painting. The
 * wait has two stages, first silent and then with the dialog, and both end through one outcome
 * that the notifier or the Cancel button sets before it quits the loop.
 */
#include "pipe_wait.h"

#include <memory>

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

PipeWaitDialog::PipeWaitDialog(QWidget* parent, const std::string& path)
    : QDialog(parent),
      message(new QLabel(QString::fromStdString("Waiting for data on " + path + "\u2026"))) {
    setWindowTitle(tr("Open File"));
    setWindowModality(Qt::ApplicationModal);
    // Lets the user select and copy the path.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(buttons);
}

bool PipeWaitDialog::Wait(int fd) {
    enum class Outcome { Waiting, Ready, Cancelled } outcome = Outcome::Waiting;
    QEventLoop loop;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        outcome = Outcome::Ready;
        loop.quit();
    });
    const QMetaObject::Connection cancelled = connect(this, &QDialog::rejected, &loop, [&] {
        outcome = Outcome::Cancelled;
        loop.quit();
    });
    // Most writers come at once: no dialog flashes by, and no command starts meanwhile.
    QTimer::singleShot(QuietMilliseconds, &loop, &QEventLoop::quit);
    // User input is held back in this stage, not lost: Qt delivers it once a loop accepts it
    // again.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still waiting means that the timer ended the first loop. If data came sooner, the timer dies
    // with the loop, its context object.
    if (outcome == Outcome::Waiting) {
        show();
        loop.exec();
        hide();
    }
    // The dialog outlives this call and may wait again, so the connection to this call's locals is
    // cut.
    disconnect(cancelled);
    return outcome == Outcome::Ready;
}

WaitForData WaitWithCancel(QWidget* parent, const std::string& path) {
    std::shared_ptr<PipeWaitDialog> dialog;
    // The dialog is made at the first wait and kept in the function: a load that needn't wait
    // makes none, and later waits use it again.
    return [parent, path, dialog](int fd) mutable {
        if (!dialog) dialog = std::make_shared<PipeWaitDialog>(parent, path);
        return dialog->Wait(fd);
    };
}
