/*
 * Lays out the search field, the count and the table, and carries keys and signals between them
 * and the model. Each change of the search text goes to the model, which answers later with
 * Settled; only then are the reach column, the count and the selection brought up to date. The
 * flag stale_ ties the pane to the store: StoreChanging empties the model and sets it, and the
 * next ShowList reads the games again and clears it. A chosen row leaves through showGame_ as a
 * game number and a half-move.
 */
#include "game_list_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "dock_beside.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "position_filter.h"

namespace {

// The event, 0 here, stretches over what the others leave.
constexpr int ColumnWidths[GameListModel::ColumnCount] = {52, 130, 130, 52, 80, 0,
                                                          46, 40,  70,  70, 86, 80};

QString Thousands(int n) {
    return QString::fromStdString(GroupedNumber(n));
}

} // namespace

GameListWindow::GameListWindow(QMainWindow* owner, const pgnDataMan& store,
                               ShowGame showGame)
    : QDockWidget(QStringLiteral("Game List"), owner), model_(store),
      showGame_(std::move(showGame)) {
    // The object name is what QMainWindow saves and restores a dock's place by, so changing it
    // loses the saved place.
    setObjectName(QStringLiteral("tolvar-game-list"));
    // Typing and the arrows work the search field and the table, not the board.
    MakeRightColumnPane(*this);
    auto* content = new QWidget(this);
    setWidget(content);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(
        QStringLiteral("Search: names, events, white: black: event: result: eco: year:1990-1999 "
                       "position: FEN"));
    search_->setClearButtonEnabled(true);
    positionButton_ = new QPushButton(QStringLiteral("Position: this one"), this);
    positionButton_->setToolTip(
        QStringLiteral("The games that reach the position on the board, with the other words"));
    positionButton_->setFocusPolicy(Qt::NoFocus);
    positionButton_->setEnabled(false);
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
    // Turning sorting on sorts at once by whatever column the header names, so the next line sets
    // the order of the file explicitly.
    table_->setSortingEnabled(true);
    table_->sortByColumn(GameListModel::NumberColumn, Qt::AscendingOrder);

    // Where a game reaches the position searched stands beside its number, in view however
    // narrow the list; it is shown only for a position search.
    table_->horizontalHeader()->moveSection(GameListModel::ReachedColumn, 1);
    // Hiding goes by the model's column number, which moving the section leaves as it was.
    table_->setColumnHidden(GameListModel::ReachedColumn, true);

    auto* layout = new QVBoxLayout(content);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(positionButton_);
    layout->addLayout(searchRow);
    layout->addWidget(count_);
    layout->addWidget(table_);

    // The filter sees the keys of both widgets before they do, which lets eventFilter pass keys
    // from one to the other.
    search_->installEventFilter(this);
    table_->installEventFilter(this);
    // textChanged also comes when the text is set by code, so SearchBoardPosition needs no call to
    // the model of its own.
    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.SetSearch(EncodeUtf8(text)); });
    connect(table_, &QAbstractItemView::activated, this, [this] { ShowSelectedGame(); });
    connect(positionButton_, &QPushButton::clicked, this, [this] { SearchBoardPosition(); });
    // Only a new search moves the selection to the first match; a new sort order leaves it alone,
    // and the layoutChanged handler below scrolls to the current row.
    connect(&model_, &GameListModel::Settled, this, [this](bool searched) {
        table_->setColumnHidden(GameListModel::ReachedColumn, !model_.ShowsReach());
        ShowCount();
        if (searched) SelectFirstMatch();
    });
    connect(&model_, &QAbstractItemModel::layoutChanged, this, [this] {
        table_->scrollTo(table_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

// An empty board leaves the button disabled, and SearchBoardPosition checks for it too, since
// calling an empty std::function throws.
void GameListWindow::SeekPositions(const PositionIndex* index,
                                   std::function<Position()> board) {
    board_ = std::move(board);
    positionButton_->setEnabled(board_ != nullptr);
    model_.SetPositionIndex(index);
}

void GameListWindow::PositionIndexChanged() {
    model_.PositionIndexChanged();
    ShowCount();
}

void GameListWindow::SearchBoardPosition() {
    if (!board_) return;
    search_->setText(QString::fromStdString(
        WithPositionTerm(EncodeUtf8(search_->text()), PositionSearchFen(board_()))));
    search_->setFocus(Qt::OtherFocusReason);
}

// width counts only when the list is not visible yet; a visible list stays where it is and is just
// brought up to date.
void GameListWindow::Open(int currentGame, int width) {
    auto* owner = qobject_cast<QMainWindow*>(parentWidget());
    if (!isVisible() && owner) DockBeside(*owner, *this, width);
    ShowList(currentGame);
}

void GameListWindow::ShowList(int currentGame) {
    current_ = currentGame;
    if (stale_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        model_.Reload();
        QApplication::restoreOverrideCursor();
        // Cleared before Follow is called below, which returns early while stale_ is set. show()
        // has to come before Follow for the same reason: a hidden list selects nothing.
        stale_ = false;
    }
    ShowCount();
    show();
    search_->setFocus(Qt::OtherFocusReason);
    search_->selectAll();
    Follow(currentGame);
}

void GameListWindow::Follow(int game) {
    // Kept even when the list is hidden or stale, so that a later StoreChanged or SelectFirstMatch
    // knows the game.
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

// Has to run while the store's texts still exist. From here until the next ShowList, Follow only
// notes the game number.
void GameListWindow::StoreChanging() {
    model_.Clear();
    stale_ = true;
}

void GameListWindow::StoreChanged() {
    // A hidden list stays stale and is read when it is next opened.
    if (isVisible()) ShowList(current_);
}

void GameListWindow::SelectFirstMatch() {
    // The first match, or the current game while nothing is asked.
    const int currentRow = model_.RowOf(current_);
    // With a blank search and the current game in row 7, row 7 is selected; with words typed it is
    // row 0. SelectRow ignores row 0 when nothing was found.
    SelectRow(search_->text().trimmed().isEmpty() && currentRow >= 0 ? currentRow : 0);
}

void GameListWindow::SelectRow(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const QModelIndex index = model_.index(row, 0);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    table_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// Serves Enter in the search field as well as activation in the table. Follow clears the current
// index when the search leaves the game out, so Enter then takes row 0. In an empty list the row
// check fails and nothing is shown.
void GameListWindow::ShowSelectedGame() {
    // With no row selected, the first match.
    const QModelIndex index = table_->currentIndex();
    const int row = index.isValid() ? index.row() : 0;
    if (row < model_.rowCount()) showGame_(model_.GameAt(row), model_.ReachedAt(row));
}

// With 40 games and 3 found it reads "3 of 40 games"; with all 40 shown just "40 games", whether
// or not a search is set.
void GameListWindow::ShowCount() {
    const int games = model_.GetGameCount();
    const int shown = model_.rowCount();
    const QString count = shown == games
                              ? Thousands(games) + (games == 1 ? " game" : " games")
                              : Thousands(shown) + " of " + Thousands(games) + " games";
    const std::string note = model_.SearchNote();
    count_->setText(note.empty() ? count : count + " · " + QString::fromStdString(note));
}

void GameListWindow::keyPressEvent(QKeyEvent* event) {
    KeepKeyOrHide(*this, event);
}

bool GameListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDockWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == table_) {
        // Typing goes on in the search field, wherever the focus went meanwhile.
        const bool typing = !key->text().isEmpty() && key->text()[0].isPrint() &&
                            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!typing) return QDockWidget::eventFilter(watched, event);
        // The focus moves first, so the keys that follow go straight to the field. The event sent
        // on passes through this filter again, now with search_ as watched, and takes the default
        // branch to the field.
        search_->setFocus(Qt::OtherFocusReason);
        QApplication::sendEvent(search_, event);
        return true;
    }
    if (watched != search_) return QDockWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ShowSelectedGame();
        return true;
    // These keys carry no printable text, so when the event comes back through this filter for
    // table_ it goes on to the table and is not sent back here.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The selection moves while the typing goes on.
        QApplication::sendEvent(table_, event);
        return true;
    default:
        return QDockWidget::eventFilter(watched, event);
    }
}
