/*
 * Repaints through one pass of Qt's event queue, leaving user input queued.
 */
#include "eventpump.h"

#include <QCoreApplication>
#include <QEventLoop>

void PaintWaitingWindows() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
