// Qt key events as the layer's key presses, and back (for tests that type).
#pragma once

#include <QKeyEvent>

#include "platform/keytable.h"

TKeyPress ToKeyPress(const QKeyEvent& event);
QKeyEvent ToQKeyEvent(const TKeyPress& key, QEvent::Type type);
