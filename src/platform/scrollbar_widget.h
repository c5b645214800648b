// The Qt scroll bar behind TScrollBar: it reports once per user action, when the
// action ends, instead of at every step of it.
#pragma once

#include <functional>

#include <QScrollBar>
#include <QStyle>

class TScrollBarWidget : public QScrollBar {
  public:
    TScrollBarWidget(Qt::Orientation orientation, QWidget* parent, std::function<void()> notify);

    // Where a part of the bar lies, in the bar's coordinates (for tests that click).
    QRect SubControlRect(QStyle::SubControl part) const;
    // Ends an action begun by the user: notifies when something was done.
    void FinishAction();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    std::function<void()> notify_;
    bool acted_ = false;
};
