/*
 * Paints a vertical bar split between White and Black from the last analysis it was given.
 * ShowAnalysis reduces the analysis to a share and a short label, and SetReversed keeps the
 * orientation; both ask for a repaint only when something has changed. paintEvent works from that
 * stored state alone, and while no share is known it fills the whole bar with a neutral grey and
 * writes no label.
 */
#include "evaluation_bar.h"

#include <QPainter>

namespace {

const QColor WhiteSide(0xf2, 0xf2, 0xf2);
const QColor BlackSide(0x40, 0x40, 0x40);
const QColor Unknown(0x9a, 0x9a, 0x9a);

} // namespace

EvaluationBar::EvaluationBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EvaluationBar"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    small.setBold(true);
    setFont(small);
}

QSize EvaluationBar::sizeHint() const {
    // Measured in the reduced bold font with a long mate label, so that the width stays the same
    // whatever the label says.
    return {fontMetrics().horizontalAdvance(QStringLiteral("#-10")) + 6, 240};
}

QSize EvaluationBar::minimumSizeHint() const {
    return {sizeHint().width(), 60};
}

void EvaluationBar::ShowAnalysis(const Analysis& analysis) {
    const std::optional<double> share = analysis.WhiteShare();
    // A centipawn score loses its sign below: 31 and -31 both read "0.3", since the label's place
    // and colour tell who is ahead.
    QString label = analysis.EvaluationLabel();
    // Short enough for the bar's width: "+0.31" as "0.3", the mate as it is.
    if (!analysis.lines.empty() && !analysis.lines.front().moves.empty() && analysis.end == GameEnd::None &&
        analysis.lines.front().score.kind == Score::Kind::Centipawns)
        label = QString::number(std::abs(analysis.lines.front().score.value) / 100.0, 'f', 1);
    if (share == share_ && label == label_) return;
    share_ = share;
    label_ = label;
    update();
}

void EvaluationBar::SetReversed(bool reversed) {
    if (reversed == reversed_) return;
    reversed_ = reversed;
    update();
}

void EvaluationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    if (!share_) {
        painter.fillRect(area, Unknown);
        return;
    }
    // A share of 0.75 in a height of 200 gives White 150 rows. The bottom of a QRect is its last
    // row, not the one past it, hence the ones added and taken below: the two sides meet without a
    // gap or an overlap.
    const int whiteHeight = static_cast<int>(std::lround(*share_ * area.height()));
    QRect white = area, black = area;
    if (reversed_) {
        white.setBottom(area.top() + whiteHeight - 1);
        black.setTop(area.top() + whiteHeight);
    } else {
        white.setTop(area.bottom() - whiteHeight + 1);
        black.setBottom(area.bottom() - whiteHeight);
    }
    painter.fillRect(black, BlackSide);
    painter.fillRect(white, WhiteSide);
    // The middle, where the game is level.
    painter.setPen(QColor(0xd0, 0x60, 0x30));
    painter.drawLine(area.left(), area.center().y(), area.right(), area.center().y());
    if (label_.isEmpty()) return;
    // Written at the end of the side ahead, in the other side's colour.
    const bool whiteAhead = *share_ >= 0.5;
    // White's label stands at the bottom, or at the top when reversed, and Black's opposite. An
    // even 0.5 counts as White ahead.
    const bool atBottom = whiteAhead != reversed_;
    painter.setPen(whiteAhead ? BlackSide : WhiteSide);
    const QRect text = area.adjusted(0, 3, 0, -3);
    painter.drawText(text, Qt::AlignHCenter | (atBottom ? Qt::AlignBottom : Qt::AlignTop), label_);
}
