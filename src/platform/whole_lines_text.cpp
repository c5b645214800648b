#include "platform/whole_lines_text.h"

#include <QPaintEvent>
#include <QTextBlock>
#include <QTextLayout>

WholeLinesText::WholeLinesText(QWidget* parent) : QPlainTextEdit(parent) {}

int WholeLinesText::LineHeight() const {
    const QTextBlock first = document()->firstBlock();
    if (first.isValid() && first.lineCount() > 0) {
        const int height = qRound(blockBoundingRect(first).height() / first.lineCount());
        if (height > 0) return height;
    }
    return fontMetrics().lineSpacing();
}

void WholeLinesText::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    FitWholeLines();
}

// QPlainTextEdit counts the lines that fit in one pixel row less than the viewport's height:
// the viewport is made a row higher than the lines, and that row is not painted, where the top
// of the line after them would be.
void WholeLinesText::FitWholeLines() {
    const int available = contentsRect().height();
    const int line = LineHeight();
    // A pane lower than one line shows what it can of it.
    const int rest = available > line ? (available - 1) % line : 0;
    if (viewportMargins().bottom() != rest) setViewportMargins(0, 0, 0, rest);
}

void WholeLinesText::paintEvent(QPaintEvent* event) {
    const int line = LineHeight();
    const int height = viewport()->height();
    const int lines = height > line ? (height - 1) / line * line : height;
    QPaintEvent clipped(event->region() & QRect(0, 0, viewport()->width(), lines));
    QPlainTextEdit::paintEvent(&clipped);
}
