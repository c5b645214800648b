/*
 * Drives the window layer's Qt widgets from test code. Keys and wheel turns become Qt events
 * delivered with sendEvent, which returns only after they are handled; scroll bars and buttons are
 * worked through their widgets' own methods, and timer ticks go straight to the window. No event
 * loop has to run for the input to arrive.
 */
#include "simulated_input.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QStyleOptionSlider>

#include "platform/controls.h"
#include "platform/key_events.h"
#include "platform/scrollbar_widget.h"
#include "platform/window.h"

namespace {

void sendKey(QWidget* target, const TKeyPress& key) {
    QKeyEvent press = ToQKeyEvent(key, QEvent::KeyPress);
    QApplication::sendEvent(target, &press);
    QKeyEvent release = ToQKeyEvent(key, QEvent::KeyRelease);
    QApplication::sendEvent(target, &release);
}

} // namespace

void SimulateScroll(TScrollBar& bar, TScrollAction action, int thumbPosition) {
    auto* widget = static_cast<TScrollBarWidget*>(bar.GetWidget());
    switch (action) {
    case TScrollAction::LineUp:
        widget->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case TScrollAction::LineDown:
        widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case TScrollAction::PageUp:
        widget->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case TScrollAction::PageDown:
        widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case TScrollAction::Top:
        widget->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case TScrollAction::Bottom:
        widget->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    case TScrollAction::Thumb: {
        // Positions outside the range count as its nearest end: with 0 to 10, a thumbPosition of
        // 15 drags to 10.
        const int target = std::clamp(thumbPosition, widget->minimum(), widget->maximum());
        // The slider must be down before it moves, since Qt emits sliderMoved only while it is.
        widget->setSliderDown(true);
        // One position at a time, as a drag passes them: from 3 to 6 the loop sets 3, 4 and 5, and
        // the call after it sets 6.
        for (int p = widget->sliderPosition(); p != target; p += p < target ? 1 : -1) {
            widget->setSliderPosition(p);
        }
        widget->setSliderPosition(target);
        widget->setSliderDown(false);
        break;
    }
    }
    // Reached by every action, and for the thumb only after the slider is up again.
    widget->FinishAction();
}

void SimulateKeyPress(TControl& target, const TKeyPress& key) {
    sendKey(target.GetWidget(), key);
}

void SimulateKeyPress(TWindow& target, const TKeyPress& key) {
    sendKey(target.GetClientWidget(), key);
}

void SimulateClick(TButton& button) {
    // QPushButton::click does nothing on a disabled button.
    static_cast<QPushButton*>(button.GetWidget())->click();
}

void SimulateWheel(TWindow& window, const TPoint& at, int eighthsOfDegrees) {
    QWidget* client = window.GetClientWidget();
    const QPointF point(at.x, at.y);
    QWheelEvent wheel(point, client->mapToGlobal(point), QPoint(), QPoint(0, eighthsOfDegrees),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &wheel);
}

bool SimulateTimerTick(TWindow& window, int timerId) {
    // A stopped timer must not reach DispatchTimer; a running one ticks at once, without waiting
    // out its period.
    if (!window.GetTimerPeriod(timerId)) return false;
    window.DispatchTimer(timerId);
    return true;
}

QKeyEvent ToQKeyEvent(const TKeyPress& key, QEvent::Type type) {
    Qt::KeyboardModifiers modifiers;
    if (key.shift) modifiers |= Qt::ShiftModifier;
    if (key.control) modifiers |= Qt::ControlModifier;
    if (key.alt) modifiers |= Qt::AltModifier;
    // Named keys come first, and key.character is ignored when one matches.
    for (const auto& pair : VirtualKeys) {
        if (key.key == pair.key) {
            return QKeyEvent(type, pair.qt, modifiers,
                             key.key == TVirtualKey::Enter ? QStringLiteral("\r") : QString());
        }
    }
    const QChar character = QChar::fromLatin1(key.character);
    // Qt's codes for letters are those of the capitals, so a gives the code of A while the text
    // stays a.
    const int qtKey = character.isLetter() ? character.toUpper().unicode() : character.unicode();
    // Control and Alt leave no typed character, as a keyboard would.
    const QString text = key.control || key.alt ? QString() : QString(character);
    return QKeyEvent(type, qtKey, modifiers, text);
}

QRect ScrollBarPartRect(const TScrollBarWidget& bar, QStyle::SubControl part) {
    // What QScrollBar tells its style when it paints (its own way of saying so is protected).
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    // initFrom does not set this flag, and styles may read it instead of orientation.
    if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

