/*
 * Draws a game's evaluations, clocks and judged moves over its half-moves, and turns mouse
 * positions back into half-moves. Three vectors of equal length, indexed by half-move with the
 * start at 0, hold the figures given with the game, the later analysis and the labels; SetGame
 * replaces them together. EvaluationAt chooses between analysis and figures, and the curve, the
 * judgements and the tooltips all go through it, so they agree. Draw takes its size as an
 * argument, which lets the widget and SaveImage share it. The mouse only emits halfMoveChosen; the
 * mark moves when SetCurrent is called.
 */
#include "evaluation_graph.h"

#include <algorithm>
#include <cmath>

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QToolTip>

namespace {

// Wide enough that a judgement's dot, of radius 3.5 with a thin outline, is not cut off at the
// first or last half-move.
constexpr int Margin = 4;

// The colours of the graph stay its own whatever the desktop's palette: like the board, it
// is a picture of the game.
const QColor Background(0x6e, 0x6e, 0x6e);
const QColor BlackArea(0x2e, 0x2e, 0x2e);
const QColor WhiteArea(0xe8, 0xe8, 0xe8);
const QColor Midline(0x9a, 0x9a, 0x9a);
const QColor WhiteClock(0x3d, 0x8b, 0xfd);
const QColor BlackClock(0xfd, 0x8d, 0x3c);
const QColor CurrentMark(0xff, 0xd7, 0x00);

// None yields an invalid colour; Draw skips such moves before asking for one.
QColor JudgementColour(MoveJudgement judgement) {
    switch (judgement) {
    case MoveJudgement::Inaccuracy:
        return {0x56, 0xb4, 0xe9};
    case MoveJudgement::Mistake:
        return {0xe6, 0x9f, 0x00};
    case MoveJudgement::Blunder:
        return {0xdf, 0x3a, 0x2f};
    case MoveJudgement::None:
        break;
    }
    return {};
}

} // namespace

EvaluationGraph::EvaluationGraph(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void EvaluationGraph::SetGame(std::vector<MoveFigures> figures, std::vector<std::string> moveLabels,
                              bool blackFirst) {
    figures_ = std::move(figures);
    blackFirst_ = blackFirst;
    // Without figures there is still the start, so LastHalfMove is at least 0 and the clamp of the
    // current half-move below has a valid range. The labels are then cut or padded to the same
    // length, so that an index good for one vector is good for all three.
    if (figures_.empty()) figures_.resize(1);
    labels_ = std::move(moveLabels);
    labels_.resize(figures_.size());
    analysis_.assign(figures_.size(), std::nullopt);
    current_ = std::clamp(current_, 0, LastHalfMove());
    update();
    emit judgementsChanged();
}

void EvaluationGraph::SetAnalysis(int halfMove, const Evaluation& evaluation) {
    if (halfMove < 0 || halfMove > LastHalfMove()) return;
    analysis_[static_cast<size_t>(halfMove)] = evaluation;
    update();
    // One evaluation can change two judgements: that of the move leading to this position and that
    // of the move after it.
    emit judgementsChanged();
}

void EvaluationGraph::SetCurrent(int halfMove) {
    if (halfMove == current_) return;
    current_ = halfMove;
    update();
}

// Analysis comes first, then the figure given with the game. An index outside the game gives none,
// which lets JudgementOf ask for the half-move before the start without a check of its own.
std::optional<Evaluation> EvaluationGraph::EvaluationAt(int halfMove) const {
    if (halfMove < 0 || halfMove > LastHalfMove()) return std::nullopt;
    const size_t k = static_cast<size_t>(halfMove);
    if (analysis_[k]) return analysis_[k];
    if (figures_[k].evaluation) return figures_[k].evaluation;
    // The start position stands even unless someone said otherwise.
    if (halfMove == 0) return Evaluation{false, 0, 0};
    return std::nullopt;
}

MoveJudgement EvaluationGraph::JudgementOf(int halfMove) const {
    const auto before = EvaluationAt(halfMove - 1);
    const auto after = EvaluationAt(halfMove);
    if (halfMove < 1 || !before || !after) return MoveJudgement::None;
    // Half-move 0's evenness is a guess; the first move is judged only from a real figure.
    if (halfMove == 1 && !analysis_[0] && !figures_[0].evaluation) return MoveJudgement::None;
    return JudgeMove(*before, *after, WhiteMoved(halfMove));
}

std::vector<std::string> EvaluationGraph::JudgementSigns() const {
    std::vector<std::string> signs;
    for (int k = 1; k <= LastHalfMove(); ++k) signs.emplace_back(JudgementGlyph(JudgementOf(k)));
    return signs;
}

bool EvaluationGraph::HasData() const {
    // Looks at what is stored rather than at EvaluationAt, whose assumed level start would make
    // every game seem to have data.
    return std::any_of(figures_.begin(), figures_.end(), [](const MoveFigures& f) { return f.Any(); }) ||
           std::any_of(analysis_.begin(), analysis_.end(), [](const auto& a) { return a.has_value(); });
}

double EvaluationGraph::XOf(int halfMove, double width) const {
    // At least 1, so that a game without moves does not divide by zero. In a width of 400 with 80
    // half-moves, half-move 20 stands at 4 + 392 * 20 / 80 = 102.
    const int last = std::max(LastHalfMove(), 1);
    return Margin + (width - 2 * Margin) * halfMove / last;
}

int EvaluationGraph::HalfMoveAt(int x) const {
    const int last = std::max(LastHalfMove(), 1);
    const double inner = std::max(width() - 2 * Margin, 1);
    // The inverse of XOf, rounded to the nearest half-move: x = 102 in the same example gives 98 *
    // 80 / 392 = 20. The clamp sends the margins, and a drag that leaves the widget, to the first
    // or last half-move.
    return std::clamp(static_cast<int>(std::lround((x - Margin) * last / inner)), 0, LastHalfMove());
}

void EvaluationGraph::Draw(QPainter& painter, QSize size) const {
    const double w = size.width();
    const double h = size.height();
    const double top = Margin;
    const double bottom = h - Margin;
    const double middle = (top + bottom) / 2;
    painter.fillRect(QRectF(0, 0, w, h), Background);
    painter.setRenderHint(QPainter::Antialiasing);
    // A chance of 1 lies at the top, 0 on the middle line and -1 at the bottom. At a height of 110
    // a chance of 0.5 gives 55 - 0.5 * 102 / 2 = 29.5.
    const auto yOfChance = [&](double chance) { return middle - chance * (bottom - top) / 2; };

    // The evaluation as White's share of the height, light under the curve and dark over
    // it, in runs without gaps; where no figure stands the background shows.
    for (int k = 0; k <= LastHalfMove();) {
        if (!EvaluationAt(k)) {
            ++k;
            continue;
        }
        // The last half-move of the run that starts at k. With evaluations at 0, 1, 2, 4 and 5 the
        // runs are 0 to 2 and 4 to 5, and nothing is filled between 2 and 4.
        int last = k;
        while (last < LastHalfMove() && EvaluationAt(last + 1)) ++last;
        // A lone figure gets a sliver of the width, so that it shows.
        const double right = last == k ? XOf(k, w) + 2 : XOf(last, w);
        QPainterPath curve;
        curve.moveTo(XOf(k, w), yOfChance(WinningChance(*EvaluationAt(k))));
        for (int at = k + 1; at <= last; ++at)
            curve.lineTo(XOf(at, w), yOfChance(WinningChance(*EvaluationAt(at))));
        if (last == k) curve.lineTo(right, yOfChance(WinningChance(*EvaluationAt(k))));
        QPainterPath white = curve;
        white.lineTo(right, bottom);
        white.lineTo(XOf(k, w), bottom);
        white.closeSubpath();
        // The whole strip goes dark first and the light area is laid over it, so the two share the
        // curve as their border.
        painter.fillRect(QRectF(QPointF(XOf(k, w), top), QPointF(right, bottom)), BlackArea);
        painter.fillPath(white, WhiteArea);
        k = last + 1;
    }
    painter.setPen(QPen(Midline, 1, Qt::DashLine));
    painter.drawLine(QPointF(Margin, middle), QPointF(w - Margin, middle));

    // Clocks, each side's line over its own moves, against the longest clock of the game.
    double longest = 0;
    // Clocks and times spent share one scale, so a bar can be compared with the lines. If nothing
    // above zero is found, both are left out, which also keeps yOfTime from dividing by zero.
    for (const MoveFigures& f : figures_) {
        if (f.clock) longest = std::max(longest, *f.clock);
        if (f.elapsed) longest = std::max(longest, *f.elapsed);
    }
    if (longest > 0) {
        const auto yOfTime = [&](double seconds) { return bottom - seconds / longest * (bottom - top); };
        for (int side = 0; side < 2; ++side) {
            QPainterPath line;
            bool drawing = false;
            for (int k = 1; k <= LastHalfMove(); ++k) {
                if (WhiteMoved(k) != (side == 0)) continue;
                const auto& clock = figures_[static_cast<size_t>(k)].clock;
                if (!clock) {
                    // A missing clock breaks the line, and the side's next known clock starts a
                    // new piece. The other side's moves are passed over above without touching
                    // this flag, so they break nothing.
                    drawing = false;
                    continue;
                }
                const QPointF at(XOf(k, w), yOfTime(*clock));
                if (drawing)
                    line.lineTo(at);
                else
                    line.moveTo(at);
                drawing = true;
            }
            painter.setPen(QPen(side == 0 ? WhiteClock : BlackClock, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(line);
        }
        // The time each move took, as thin bars from the foot.
        for (int k = 1; k <= LastHalfMove(); ++k) {
            const auto& spent = figures_[static_cast<size_t>(k)].elapsed;
            if (!spent) continue;
            painter.setPen(QPen(WhiteMoved(k) ? WhiteClock : BlackClock, 1));
            painter.drawLine(QPointF(XOf(k, w), bottom), QPointF(XOf(k, w), yOfTime(*spent)));
        }
    }

    // Mistakes as dots on the curve.
    for (int k = 1; k <= LastHalfMove(); ++k) {
        const MoveJudgement judgement = JudgementOf(k);
        if (judgement == MoveJudgement::None) continue;
        painter.setPen(QPen(Background, 1));
        painter.setBrush(JudgementColour(judgement));
        // The evaluation is there: JudgementOf gives None without one.
        const QPointF at(XOf(k, w), yOfChance(WinningChance(*EvaluationAt(k))));
        painter.drawEllipse(at, 3.5, 3.5);
    }

    // Drawn last and over the full height, so that nothing covers it.
    painter.setPen(QPen(CurrentMark, 1.5));
    painter.drawLine(QPointF(XOf(current_, w), 0), QPointF(XOf(current_, w), h));
}

void EvaluationGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter, size());
}

bool EvaluationGraph::SaveImage(const QString& path, QSize size) const {
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle("Evaluation graph");
        QPainter painter;
        // Fails when the file cannot be opened for writing.
        if (!painter.begin(&svg)) return false;
        Draw(painter, size);
        return painter.end();
    }
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    // A new QImage holds undefined pixels; Draw begins by filling the full size, so none of them
    // remain.
    Draw(painter, size);
    painter.end();
    return image.save(path, "PNG");
}

QString EvaluationGraph::DescribeHalfMove(int halfMove) const {
    if (halfMove < 1 || halfMove > LastHalfMove()) return tr("Start");
    const size_t k = static_cast<size_t>(halfMove);
    QString text = QString::fromStdString(labels_[k]);
    if (const MoveJudgement judgement = JudgementOf(halfMove); judgement != MoveJudgement::None)
        text += JudgementGlyph(judgement);
    if (const auto evaluation = EvaluationAt(halfMove))
        text += QString::fromUtf8(" \u00B7 ") + QString::fromStdString(EvaluationText(*evaluation));
    if (const auto& clock = figures_[k].clock)
        text += QString::fromUtf8(" \u00B7 ") + QString::fromStdString(ClockText(*clock));
    if (const auto& spent = figures_[k].elapsed)
        text += tr(" (%1 s)").arg(std::lround(*spent));
    return text;
}

void EvaluationGraph::mousePressEvent(QMouseEvent* event) {
    // During a press the mark stays where it is until the receiver of the signal calls SetCurrent.
    if (event->button() == Qt::LeftButton) emit halfMoveChosen(HalfMoveAt(event->position().toPoint().x()));
}

void EvaluationGraph::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking also delivers moves with no button held, hence the test. It asks for the
    // buttons held, since a move event has no button of its own.
    if (event->buttons() & Qt::LeftButton) emit halfMoveChosen(HalfMoveAt(event->position().toPoint().x()));
}

bool EvaluationGraph::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), DescribeHalfMove(HalfMoveAt(help->pos().x())), this);
        return true;
    }
    // The rest must go on to QWidget, which calls the paint and mouse handlers from here.
    return QWidget::event(event);
}
