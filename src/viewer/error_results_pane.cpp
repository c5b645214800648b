/*
 * Lists the faulty games in a table beside the board and keeps it in step with the game cursor.
 * ShowResults hands the results to the model, the view reads them from there, and activating a row
 * emits ResultChosen with its game and half-move. In the other direction the cursor reports
 * changes: CursorChanged selects the row of the game shown, and StoreChanging empties the table.
 */
#include "error_results_pane.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTreeView>
#include <QVBoxLayout>

#include "dock_beside.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"

namespace {

enum Column { GameColumn, WhiteColumn, BlackColumn, FaultColumn, ColumnCount };
constexpr const char* ColumnTitles[ColumnCount] = {"Game", "White", "Black", "Fault"};
constexpr int ColumnWidths[ColumnCount] = {52, 130, 130, 220};

QString Thousands(int n) {
    return QString::fromStdString(GroupedNumber(n));
}

} // namespace

class ErrorResultsModel : public QAbstractTableModel {
  public:
    // The reference is to the live vector: SetResults replaces its contents, so no iterator or
    // element may be kept across that call.
    const std::vector<ErrorResult>& Results() const { return results_; }
    void SetResults(std::vector<ErrorResult> results) {
        // The view must hear of the reset around the swap: it drops its indexes and selection,
        // which counted rows of the old vector.
        beginResetModel();
        results_ = std::move(results);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // Rows have no children; without the test the tree view would find the whole list again
        // under each line.
        return parent.isValid() ? 0 : int(results_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || size_t(index.row()) >= results_.size()) return {};
        const ErrorResult& result = results_[size_t(index.row())];
        if (role == Qt::TextAlignmentRole && index.column() == GameColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
        case GameColumn:
            return Thousands(result.game);
        case WhiteColumn:
            // Player names are bytes that need DecodeBytes, while the message below is read as
            // UTF-8.
            return DecodeBytes(result.white);
        case BlackColumn:
            return DecodeBytes(result.black);
        default:
            return QString::fromStdString(result.message);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= ColumnCount)
            return {};
        return QString::fromLatin1(ColumnTitles[section]);
    }

  private:
    std::vector<ErrorResult> results_;
};

ErrorResultsPane::ErrorResultsPane(QMainWindow* owner, GameCursor& cursor)
    : QDockWidget(QStringLiteral("Find Errors"), owner), cursor_(cursor),
      model_(std::make_unique<ErrorResultsModel>()) {
    setObjectName(QStringLiteral("tolvar-error-results"));
    // The arrows move the selection, not the board.
    MakeRightColumnPane(*this);
    auto* content = new QWidget(this);
    setWidget(content);
    count_ = new QLabel(content);
    list_ = new QTreeView(content);
    list_->setModel(model_.get());
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths come after setModel, as the header has no sections to size before it.
    for (int column = 0; column < ColumnCount; ++column)
        list_->setColumnWidth(column, ColumnWidths[column]);
    list_->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(count_);
    layout->addWidget(list_);
    connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        const std::vector<ErrorResult>& results = model_->Results();
        if (index.isValid() && size_t(index.row()) < results.size()) {
            const ErrorResult& result = results[size_t(index.row())];
            emit ResultChosen(result.game, result.halfMove);
        }
    });
    // Registered last, since CursorChanged uses list_ and model_.
    cursor_.AddObserver(*this);
}

// Members are destroyed before the base class deletes the child widgets, so model_ would go while
// list_ still pointed to it.
ErrorResultsPane::~ErrorResultsPane() {
    cursor_.RemoveObserver(*this);
    // The view lets go of the model before it goes.
    list_->setModel(nullptr);
}

const std::vector<ErrorResult>& ErrorResultsPane::Results() const {
    return model_->Results();
}

void ErrorResultsPane::ShowResults(std::vector<ErrorResult> results, int games, int width) {
    // Counted before the move, which hands the lines over to the model.
    const int faulty = int(results.size());
    model_->SetResults(std::move(results));
    count_->setText(Thousands(faulty) + (faulty == 1 ? " faulty game of " : " faulty games of ") +
                    Thousands(games) + (games == 1 ? " game checked" : " games checked"));
    if (faulty > 0) list_->setCurrentIndex(model_->index(0, 0));

    auto* owner = qobject_cast<QMainWindow*>(parentWidget());
    // A pane already visible is not docked again, as each call could widen the frame by width once
    // more.
    if (!isVisible() && owner) DockBeside(*owner, *this, width);
    show();
    raise();
    list_->setFocus(Qt::OtherFocusReason);
}

void ErrorResultsPane::CursorChanged(CursorChange what) {
    if (!Touches(what, CursorChange::Game) || !cursor_.HasFile()) return;
    // The results are in the order of their games.
    const std::vector<ErrorResult>& results = model_->Results();
    // Finds the first result not below the current game. With faults in games 3, 7 and 12, game 7
    // selects row 1; game 8 stops at 12, which differs, so the selection stays. Setting the
    // current row does not activate it, so no ResultChosen comes back.
    const auto line = std::lower_bound(
        results.begin(), results.end(), cursor_.Game(),
        [](const ErrorResult& result, int game) { return result.game < game; });
    if (line != results.end() && line->game == cursor_.Game())
        list_->setCurrentIndex(model_->index(int(line - results.begin()), 0));
}

void ErrorResultsPane::StoreChanging() {
    // With the rows gone, a later CursorChanged cannot match a new game's number to an old result.
    model_->SetResults({});
    hide();
}

void ErrorResultsPane::keyPressEvent(QKeyEvent* event) {
    KeepKeyOrHide(*this, event);
}
