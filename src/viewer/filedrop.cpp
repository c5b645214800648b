/*
 * Turns drag and drop on a window's frame into calls of a single callback. AcceptFileDrops
 * installs an event filter on the frame, and the filter tests the dragged data with the same
 * helper on entering, moving and dropping, so what was shown as acceptable is what gets opened.
 * Events of other types pass on to the default handling.
 */
#include "filedrop.h"

#include <optional>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/window.h"

namespace {

std::optional<std::string> DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    return QFile::encodeName(urls.front().toLocalFile()).toStdString();
}

class FileDropFilter : public QObject {
  public:
    FileDropFilter(QObject* parent, std::function<void(const std::string&)> open)
        : QObject(parent), open_(std::move(open)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DroppedFile(drag->mimeData())) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<std::string> path = DroppedFile(drop->mimeData());
            if (!path) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // The path is a local copy, so it does not depend on the event's data while open_
            // runs.
            open_(*path);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

  private:
    std::function<void(const std::string&)> open_;
};

} // namespace

void AcceptFileDrops(TWindow& window, std::function<void(const std::string& path)> open) {
    QWidget* frame = window.GetFrameWidget();
    frame->setAcceptDrops(true);
    // The frame is the filter's parent and deletes it, so the callback and whatever it captures
    // must stay usable as long as the frame lives.
    frame->installEventFilter(new FileDropFilter(frame, std::move(open)));
}
