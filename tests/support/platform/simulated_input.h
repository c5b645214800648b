// User input sent to the window layer through the same paths as a person's.
#pragma once

#include <QKeyEvent>
#include <QRect>
#include <QStyle>

#include "platform/geometry.h"
#include "platform/keytable.h"

class TButton;
class TEdit;
class TControl;
class TScrollBar;
class TScrollBarWidget;
class TWindow;

enum class TScrollAction { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb };

// One user action on the bar, ended by the release: the parent's response runs once.
// Thumb drags the thumb through the positions on the way to thumbPosition.
void SimulateScroll(TScrollBar& bar, TScrollAction action, int thumbPosition = 0);
// A press and release of key on the control or window as if it had the focus; the key
// table of the application sees it first.
void SimulateKeyPress(TControl& target, const TKeyPress& key);
void SimulateKeyPress(TWindow& target, const TKeyPress& key);
void SimulateClick(TButton& button);
// The mouse wheel turned over the window's client area at a point: 120 is one notch away from
// the user, -120 one towards.
void SimulateWheel(TWindow& window, const TPoint& at, int eighthsOfDegrees);
// Delivers one tick of a running timer; false when the timer does not run.
bool SimulateTimerTick(TWindow& window, int timerId);

// The Qt key event that a keyboard sends for the press (or release).
QKeyEvent ToQKeyEvent(const TKeyPress& key, QEvent::Type type);
// Where a part of the bar lies, in the bar's coordinates.
QRect ScrollBarPartRect(const TScrollBarWidget& bar, QStyle::SubControl part);
