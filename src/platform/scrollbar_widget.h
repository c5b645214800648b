// The Qt scroll bar behind TScrollBar: it reports once per user action, when the
// action ends, instead of at every step of it.
#pragma once

#include <functional>

#include <QScrollBar>

class TScrollBarWidget : public QScrollBar {
  public:
    TScrollBarWidget(Qt::Orientation orientation, QWidget* parent, std::function<void()> notify);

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
