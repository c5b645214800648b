/*
 * Plays the user's part in tests. TScriptedModalHost records each modal request in asked_ and
 * answers it from the queue answers_, strictly in order; when the script does not fit, it notes
 * why in problems_ and returns a default result. The Simulate functions drive the real widgets,
 * except for timer ticks, which go straight to the window.
 */
#include "platform/testing.h"

#include <algorithm>

#include <QApplication>
#include <QPushButton>
#include <QWheelEvent>

#include "platform/controls.h"
#include "platform/key_events.h"
#include "platform/scrollbar_widget.h"
#include "platform/window.h"

namespace {

const char* kindName(TModalKind kind) {
    switch (kind) {
    case TModalKind::MessageBox:
        return "a message box";
    case TModalKind::Dialog:
        return "a dialog";
    case TModalKind::FileDialog:
        return "a file dialog";
    }
    return "?";
}

// sendEvent delivers at once and to the given widget, so it needs no focus and the handlers have
// run by the time this returns.
void sendKey(QWidget* target, const TKeyPress& key) {
    QKeyEvent press = ToQKeyEvent(key, QEvent::KeyPress);
    QApplication::sendEvent(target, &press);
    QKeyEvent release = ToQKeyEvent(key, QEvent::KeyRelease);
    QApplication::sendEvent(target, &release);
}

} // namespace

// A failed take leaves the queue alone: an answer of the wrong kind stays in front until a request
// of its kind comes.
std::optional<TModalAnswer> TScriptedModalHost::take(TModalKind kind, const std::string& what) {
    if (answers_.empty()) {
        problems_.push_back("no answer left for " + what);
        return std::nullopt;
    }
    if (answers_.front().kind != kind) {
        problems_.push_back(std::string("the next answer is for ") +
                            kindName(answers_.front().kind) + ", not for " + what);
        return std::nullopt;
    }
    TModalAnswer answer = std::move(answers_.front());
    // Removed before during runs, because during may open another modal, which must find the next
    // answer in front.
    answers_.pop_front();
    if (answer.during) answer.during();
    return answer;
}

int TScriptedModalHost::MessageBox(TWindow*, std::string_view text, std::string_view caption,
                                   unsigned style) {
    TModalRecord record;
    record.kind = TModalKind::MessageBox;
    record.text = text;
    record.caption = caption;
    record.style = style;
    // Recorded before the answer is taken, so unanswered requests are kept too, and a request made
    // from during comes after this one.
    asked_.push_back(record);
    // Only the low four bits are compared, so higher flags do not matter: 0x24 compares as 4.
    const bool yesNo = (style & 0x0F) == MbYesNo;
    const int fallback = yesNo ? IdNo : IdOk;
    auto answer = take(TModalKind::MessageBox, "message box \"" + record.text + "\"");
    if (!answer) return fallback;
    // The result must be a button of this box: IdOk does not answer a yes/no question. A refused
    // answer is already used up.
    const bool possible =
        yesNo ? answer->result == IdYes || answer->result == IdNo : answer->result == IdOk;
    if (!possible) {
        problems_.push_back("message box \"" + record.text + "\" cannot answer " +
                            std::to_string(answer->result));
        return fallback;
    }
    return answer->result;
}

int TScriptedModalHost::RunDialog(TDialog& dialog) {
    TModalRecord record;
    record.kind = TModalKind::Dialog;
    record.templateName = dialog.GetTemplateName();
    asked_.push_back(record);
    auto answer = take(TModalKind::Dialog, "dialog " + record.templateName);
    if (!answer) return IdCancel;
    // A non-empty path is entered into the dialog first; an empty one skips that step.
    if (!answer->path.empty() && !dialog.Enter(answer->path)) {
        problems_.push_back("dialog " + record.templateName + " refused \"" + answer->path +
                            "\"");
        return IdCancel;
    }
    return answer->result;
}

int TScriptedModalHost::RunFileDialog(TFileDialog& dialog) {
    TModalRecord record;
    record.kind = TModalKind::FileDialog;
    record.fileKind = dialog.GetKind();
    record.startPath = dialog.Path();
    record.startFolder = dialog.GetStartFolder();
    asked_.push_back(record);
    auto answer = take(TModalKind::FileDialog, "file dialog on \"" + record.startPath + "\"");
    // The path is written on IdOk alone, so a cancelled dialog keeps the one it had.
    if (!answer || answer->result != IdOk) return IdCancel;
    dialog.Path() = answer->path;
    return IdOk;
}

void SimulateScroll(TScrollBar& bar, TScrollAction action, int thumbPosition) {
    // The cast is unchecked: the bar's widget must be a TScrollBarWidget.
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
        const int target = std::clamp(thumbPosition, widget->minimum(), widget->maximum());
        // Emits sliderPressed, which marks an action as begun, so a thumb dropped where it was
        // still notifies. FinishAction does nothing while the slider is down, hence the release
        // before it.
        widget->setSliderDown(true);
        // Moves in single steps as a drag does: from 3 to 6 it sets 3, 4 and 5, and the line after
        // the loop sets 6.
        for (int p = widget->sliderPosition(); p != target; p += p < target ? 1 : -1) {
            widget->setSliderPosition(p);
        }
        widget->setSliderPosition(target);
        widget->setSliderDown(false);
        break;
    }
    }
    // triggerAction sends no mouse or key event, whose handlers would otherwise end the action.
    widget->FinishAction();
}

void SimulateKeyPress(TControl& target, const TKeyPress& key) {
    sendKey(target.GetWidget(), key);
}

void SimulateKeyPress(TWindow& target, const TKeyPress& key) {
    sendKey(target.GetClientWidget(), key);
}

void SimulateClick(TButton& button) {
    static_cast<QPushButton*>(button.GetWidget())->click();
}

// Turns of less than a notch add up in the client widget: with 120 to a notch, two calls with 60
// make one.
void SimulateWheel(TWindow& window, const TPoint& at, int eighthsOfDegrees) {
    QWidget* client = window.GetClientWidget();
    const QPointF point(at.x, at.y);
    QWheelEvent wheel(point, client->mapToGlobal(point), QPoint(), QPoint(0, eighthsOfDegrees),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &wheel);
}

bool SimulateTimerTick(TWindow& window, int timerId) {
    // Tests the optional and not the number in it, so a timer with period 0 ticks as well.
    if (!window.GetTimerPeriod(timerId)) return false;
    window.DispatchTimer(timerId);
    return true;
}
