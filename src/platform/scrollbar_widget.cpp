#include "platform/scrollbar_widget.h"

#include <QStyleOptionSlider>

TScrollBarWidget::TScrollBarWidget(Qt::Orientation orientation, QWidget* parent,
                                   std::function<void()> notify)
    : QScrollBar(orientation, parent), notify_(std::move(notify)) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setSingleStep(1);
    setPageStep(10);
    // Pressing the thumb is an action even when it is dropped where it was.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { acted_ = true; });
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { acted_ = true; });
}

QRect TScrollBarWidget::SubControlRect(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

void TScrollBarWidget::FinishAction() {
    if (!acted_ || isSliderDown()) return;
    acted_ = false;
    notify_();
}

void TScrollBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    FinishAction();
}

void TScrollBarWidget::keyPressEvent(QKeyEvent* event) {
    QScrollBar::keyPressEvent(event);
    FinishAction();
}

void TScrollBarWidget::wheelEvent(QWheelEvent* event) {
    QScrollBar::wheelEvent(event);
    FinishAction();
}
