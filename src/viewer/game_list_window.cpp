#include "game_list_window.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/numbers.h"
#include "platform/text_codec.h"

namespace {

// The event takes what the others leave, and no less than EventLeast; the names give way
// down to NameLeast before the table scrolls sideways, and share spare room up to NameMost.
constexpr int ColumnWidths[GameListModel::ColumnCount] = {52, 130, 130, 52, 80, 0,
                                                          46, 40,  70,  70, 86};
constexpr int EventLeast = 100;
constexpr int NameLeast = 90;
constexpr int NameMost = 180;
// Below the main window's controls, the search field, the count and a few rows.
constexpr int LeastHeight = 180;
constexpr int Gap = 4;

int SumOfColumns() {
    int sum = EventLeast;
    for (const int width : ColumnWidths) sum += width;
    return sum;
}

// The owner's board, bars, labels, buttons and tags in screen coordinates: the board and
// every control that starts above the board's bottom edge. The score's caption and pane
// start below it and may be covered.
QRect ControlsOf(const QWidget& owner, const QRect& board) {
    const auto* frame = qobject_cast<const QMainWindow*>(&owner);
    const QWidget* client = frame && frame->centralWidget() ? frame->centralWidget() : &owner;
    const int boardBottom = board.y() + board.height();
    QRect controls(0, 0, board.x() + board.width(), boardBottom);
    for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden() || child->y() >= boardBottom) continue;
        controls |= child->geometry();
    }
    return QRect(client->mapToGlobal(controls.topLeft()), controls.size());
}

// The list's frame: right of the owner's controls where the screen leaves room for its
// columns, else below them, over the score; never over the board and the controls.
QRect FrameBeside(const QWidget& owner, const QRect& screen, const QRect& board, int wantedWidth) {
    const QRect controls = ControlsOf(owner, board);
    const QRect right(
        QPoint(controls.right() + 1 + Gap, owner.geometry().top()),
        QPoint(screen.right(), std::min(screen.bottom(), owner.frameGeometry().bottom())));
    const QRect below(
        QPoint(std::max(screen.left(), owner.frameGeometry().left()), controls.bottom() + 1 + Gap),
        screen.bottomRight());
    const QRect* place = &right;
    if (right.width() < wantedWidth) {
        const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        place = below.height() >= LeastHeight || area(below) > area(right) ? &below : &right;
    }
    return QRect(place->topLeft(),
                 QSize(std::min(place->width(), wantedWidth + 200), place->height()));
}

QString Thousands(int n) {
    return QString::fromStdString(GroupedNumber(n));
}

} // namespace

GameListWindow::GameListWindow(QWidget* owner, const pgnDataMan& store,
                               std::function<void(int)> showGame)
    : QWidget(owner, Qt::Window), model_(store), showGame_(std::move(showGame)) {
    setObjectName(QStringLiteral("tolvar-game-list"));
    setWindowTitle(QStringLiteral("Game List"));
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(
        QStringLiteral("Search: names, events, white: black: event: result: eco: year:1990-1999"));
    search_->setClearButtonEnabled(true);
    count_ = new QLabel(this);
    table_ = new QTableView(this);
    table_->setModel(&model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Fixed rows: the view never measures the rows of a big file.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    for (int column = 0; column < GameListModel::ColumnCount; ++column)
        table_->setColumnWidth(column, ColumnWidths[column]);
    table_->horizontalHeader()->setSectionResizeMode(GameListModel::EventColumn,
                                                     QHeaderView::Stretch);
    table_->setSortingEnabled(true);
    table_->sortByColumn(GameListModel::NumberColumn, Qt::AscendingOrder);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(count_);
    layout->addWidget(table_);

    search_->installEventFilter(this);
    table_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });
    connect(table_, &QAbstractItemView::activated, this, [this] { ShowSelectedGame(); });
    connect(&model_, &QAbstractItemModel::layoutChanged, this, [this] {
        table_->scrollTo(table_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

void GameListWindow::PlaceBeside(const QWidget& owner, const QRect& screen, const QRect& board) {
    // The window manager's frame is taken to be the owner's.
    const QMargins frame(owner.geometry().left() - owner.frameGeometry().left(),
                         owner.geometry().top() - owner.frameGeometry().top(),
                         owner.frameGeometry().right() - owner.geometry().right(),
                         owner.frameGeometry().bottom() - owner.geometry().bottom());
    const QMargins margins = layout()->contentsMargins();
    const int chrome = frame.left() + frame.right() + margins.left() + margins.right() +
                       2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    const QRect place = FrameBeside(owner, screen, board, SumOfColumns() + chrome);
    setGeometry(place - frame);
    // Where the columns do not fit, the names give way first; where there is room to spare,
    // each name takes a third of it and the event the rest.
    const int spare = place.width() - (SumOfColumns() + chrome);
    const int change = spare < 0 ? (spare - 1) / 2 : spare / 3;
    for (const int column : {int(GameListModel::WhiteColumn), int(GameListModel::BlackColumn)})
        table_->setColumnWidth(column,
                               std::clamp(ColumnWidths[column] + change, NameLeast, NameMost));
}

void GameListWindow::Open(int currentGame, const QRect& board) {
    // Beside the main window as it is now: it may have changed its size or place since.
    const QWidget* owner = parentWidget();
    if (!isVisible() && owner && owner->screen())
        PlaceBeside(*owner, owner->screen()->availableGeometry(), board);
    ShowList(currentGame);
}

void GameListWindow::ShowList(int currentGame) {
    current_ = currentGame;
    if (stale_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        model_.Reload();
        QApplication::restoreOverrideCursor();
        stale_ = false;
    }
    ShowCount();
    show();
    raise();
    activateWindow();
    search_->setFocus(Qt::OtherFocusReason);
    search_->selectAll();
    Follow(currentGame);
}

void GameListWindow::Follow(int game) {
    current_ = game;
    if (stale_ || !isVisible()) return;
    const int row = model_.RowOf(game);
    if (row >= 0) {
        SelectRow(row);
    } else {
        // A game the search leaves out: no row claims to be it.
        table_->selectionModel()->clear();
    }
}

void GameListWindow::StoreChanging() {
    model_.Clear();
    stale_ = true;
}

void GameListWindow::StoreChanged() {
    if (isVisible()) ShowList(current_);
}

void GameListWindow::Search(const QString& text) {
    model_.SetSearch(EncodeUtf8(text));
    ShowCount();
    // The first match, or the current game while nothing is asked.
    const int currentRow = model_.RowOf(current_);
    SelectRow(text.trimmed().isEmpty() && currentRow >= 0 ? currentRow : 0);
}

void GameListWindow::SelectRow(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const QModelIndex index = model_.index(row, 0);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    table_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void GameListWindow::ShowSelectedGame() {
    // With no row selected, the first match.
    const QModelIndex index = table_->currentIndex();
    if (index.isValid()) {
        showGame_(model_.GameAt(index.row()));
    } else if (model_.rowCount() > 0) {
        showGame_(model_.GameAt(0));
    }
}

void GameListWindow::ShowCount() {
    const int games = model_.GetGameCount();
    const int shown = model_.rowCount();
    count_->setText(shown == games ? Thousands(games) + (games == 1 ? " game" : " games")
                                   : Thousands(shown) + " of " + Thousands(games) + " games");
}

void GameListWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    hide();
    if (parentWidget()) parentWidget()->activateWindow();
}

bool GameListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == table_) {
        // Typing goes on in the search field, wherever the focus went meanwhile.
        const bool typing = !key->text().isEmpty() && key->text()[0].isPrint() &&
                            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!typing) return QWidget::eventFilter(watched, event);
        search_->setFocus(Qt::OtherFocusReason);
        QApplication::sendEvent(search_, event);
        return true;
    }
    if (watched != search_) return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ShowSelectedGame();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The selection moves while the typing goes on.
        QApplication::sendEvent(table_, event);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
