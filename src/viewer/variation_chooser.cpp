/*
 * Mirrors the cursor's open choice of moves as a pop-up list. A change reaches CursorChanged,
 * ShowChoice refills and sizes the list, and PlaceByTheMove then sets it beside the marked move.
 * Clicks go the other way, into the cursor, which alone holds the selection.
 */
#include "variation_chooser.h"

#include <algorithm>
#include <string>

#include <QEvent>
#include <QScrollBar>

#include "move_label.h"
#include "score_view.h"

namespace {

// "4. Nf3" for the move on, "(4. d4)" for a variation, as the move label writes them.
QString ChoiceText(const GameCursor& cursor, LinePlace place) {
    const NamedMove move = cursor.MoveAt(place);
    std::string text = MoveLabelText(cursor.Replay(), move);
    if (place.line != cursor.Place().line) text = "(" + text + ")";
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

VariationChooser::VariationChooser(ScoreView& score, QWidget& area, GameCursor& cursor)
    : QListWidget(&area), score_(score), cursor_(cursor) {
    setObjectName(QStringLiteral("tolvar-variation-chooser"));
    // The keys reach the window's table wherever the focus is; the list never takes it.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setToolTip(QStringLiteral("Up and Down choose, Right or Enter plays the move, Escape closes"));
    hide();
    // Moving any widget between the score and area shifts the marked move within area, so each of
    // them is watched, but not area itself.
    for (QWidget* moved = &score_; moved && moved != &area; moved = moved->parentWidget())
        moved->installEventFilter(this);
    connect(score_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (isVisible()) PlaceByTheMove();
    });
    cursor_.AddObserver(*this);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int chosen = row(item);
        // MoveChoice takes a step, not a row: with row 2 selected, a click on row 0 passes -2,
        // hence the cast to a signed type. The row is read beforehand because refilling the list
        // deletes item.
        cursor_.MoveChoice(chosen - static_cast<int>(cursor_.Choice().selected));
        cursor_.FollowChoice();
    });
}

VariationChooser::~VariationChooser() {
    cursor_.RemoveObserver(*this);
}

bool VariationChooser::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && isVisible()) PlaceByTheMove();
    return QListWidget::eventFilter(watched, event);
}

void VariationChooser::CursorChanged(CursorChange what) {
    if (Touches(what, CursorChange::Choice)) ShowChoice();
}

void VariationChooser::ShowChoice() {
    const MoveChoice& choice = cursor_.Choice();
    if (!choice.IsOpen()) return hide();
    clear();
    for (const LinePlace& place : choice.places) addItem(ChoiceText(cursor_, place));
    setCurrentRow(static_cast<int>(choice.selected));
    int widest = 0;
    for (int entry = 0; entry < count(); ++entry)
        widest = std::max(widest, fontMetrics().horizontalAdvance(item(entry)->text()));
    const int rows = count() * sizeHintForRow(0);
    resize(widest + 4 * frameWidth() + fontMetrics().averageCharWidth() * 3,
           rows + 2 * frameWidth());
    // Placing comes after resize, since it reads width() and height(), and before show, so that
    // the list does not appear at its old place.
    PlaceByTheMove();
    show();
    raise();
}

void VariationChooser::PlaceByTheMove() {
    constexpr int Gap = 2;
    QWidget& area = *parentWidget();
    const QWidget& shown = *score_.viewport();
    const QRect inScore(shown.mapTo(&area, QPoint(0, 0)), shown.size());
    const QRect marked = score_.MarkedMoveRect();
    // At the start, before any move, by the score's first line.
    const QRect byMove = marked.isNull()
                             ? QRect(inScore.topLeft() + QPoint(Gap, Gap), QSize(1, 1))
                             : QRect(shown.mapTo(&area, marked.topLeft()), marked.size());
    // A score too small for the list in either direction gives way to the whole area.
    const QRect bounds =
        inScore.width() >= width() && inScore.height() >= height() ? inScore : area.rect();
    QPoint place(byMove.left(), byMove.bottom() + 1 + Gap);
    // QRect::bottom() is the last row inside, hence each + 1. With bounds 0 to 299, a move at 270
    // to 289 and a list 60 high, y starts at 292; 352 passes 300, so the list goes above, at 208.
    if (place.y() + height() > bounds.bottom() + 1 && byMove.top() - Gap - height() >= bounds.top())
        place.setY(byMove.top() - Gap - height());
    // The outer max wins when the list is larger than the bounds, keeping its top left corner in
    // view.
    place.setX(std::max(bounds.left(), std::min(place.x(), bounds.right() + 1 - width())));
    place.setY(std::max(bounds.top(), std::min(place.y(), bounds.bottom() + 1 - height())));
    move(place);
}
