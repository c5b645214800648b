#include "platform/scrollbar_widget.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

// A click in the trough pages, whatever the desktop style prefers.
class PagingStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* pagingStyle() {
    static QStyle* style = [] {
        auto* made = new PagingStyle;
        made->setParent(qApp); // lives as long as Qt does
        return made;
    }();
    return style;
}

} // namespace

TScrollBarWidget::TScrollBarWidget(Qt::Orientation orientation, QWidget* parent,
                                   std::function<void()> notify)
    : QScrollBar(orientation, parent), notify_(std::move(notify)) {
    setStyle(pagingStyle());
    setContextMenuPolicy(Qt::NoContextMenu);
    setSingleStep(1);
    setPageStep(10);
    // Pressing the thumb is an action even when it is dropped where it was.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { acted_ = true; });
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { acted_ = true; });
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
