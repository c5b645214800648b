#include "variation_chooser.h"

#include <algorithm>
#include <string>

#include <QEvent>

#include "move_label.h"

namespace {

// "4. Nf3" for the move on, "(4. d4)" for a variation, as the move label writes them.
QString ChoiceText(const GameCursor& cursor, LinePlace place) {
    const NamedMove move = cursor.MoveAt(place);
    std::string text = MoveLabelText(cursor.Replay(), move);
    if (place.line != cursor.Place().line) text = "(" + text + ")";
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

VariationChooser::VariationChooser(QWidget& score, GameCursor& cursor)
    : QListWidget(score.parentWidget()), score_(score), cursor_(cursor) {
    setObjectName(QStringLiteral("tolvar-variation-chooser"));
    // The keys reach the window's table wherever the focus is; the list never takes it.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setToolTip(QStringLiteral("Up and Down choose, Right or Enter plays the move, Escape closes"));
    hide();
    score_.installEventFilter(this);
    cursor_.AddObserver(*this);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int chosen = row(item);
        cursor_.MoveChoice(chosen - static_cast<int>(cursor_.Choice().selected));
        cursor_.FollowChoice();
    });
}

VariationChooser::~VariationChooser() {
    cursor_.RemoveObserver(*this);
}

bool VariationChooser::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == &score_ && moved && isVisible()) PlaceByTheScore();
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
    PlaceByTheScore();
    show();
    raise();
}

void VariationChooser::PlaceByTheScore() {
    // Inside the score's frame at its top right, clear of its scroll bar.
    constexpr int Margin = 24;
    const QRect score = score_.geometry();
    move(std::max(score.left(), score.right() - width() - Margin), score.top() + Margin / 3);
}
