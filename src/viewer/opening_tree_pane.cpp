/*
 * Shows the moves played from one position, taken from an index that worker threads build.
 * SetStore starts a build and its reports return to the pane's thread as queued calls, each with
 * the number of its build, so those of a cancelled one are dropped. Position and index may arrive
 * in either order: each is kept and calls Refresh, which fills the list once both are there. A
 * click looks its row up in shownMoves_, which Refresh fills in step with the list.
 */
#include "opening_tree_pane.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dataman.h"

namespace {

// The order is that of the header labels in the constructor, and Columns must equal the number of
// entries.
enum Column { MoveColumn, GamesColumn, ScoreColumn, BarColumn, RatingColumn, YearColumn };
constexpr int Columns = 6;
// The shares of White wins, draws and Black wins in the bar's item, in thousandths.
constexpr int ShareRole = Qt::UserRole;

// Half of whole is added before dividing, to round to the nearest: 2 of 3 gives (2000 + 1) / 3 =
// 667. A whole of zero gives 0 and avoids the division.
int Permille(int part, int whole) {
    return whole ? (1000 * part + whole / 2) / whole : 0;
}

// Rounds from thousandths: 1 of 3 is 333, then 338 / 10 = 33%. Each share is rounded alone, so
// three equal ones read 33% each and add up to 99.
QString Percent(int part, int whole) {
    return QString::number((Permille(part, whole) + 5) / 10) + "%";
}

// The score as a bar: White's wins light, the draws grey, Black's wins dark.
class ScoreBarDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base goes first, so the row's background and selection lie under the bar.
        QStyledItemDelegate::paint(painter, option, index);
        const QList<QVariant> shares = index.data(ShareRole).toList();
        // Refresh sets no shares on a row without decided games; the list is then empty and no bar
        // is drawn.
        if (shares.size() != 3) return;
        const QRect bar = option.rect.adjusted(3, 4, -3, -4);
        const QColor colours[] = {QColor(245, 245, 240), QColor(150, 150, 150), QColor(40, 40, 40)};
        int left = bar.left();
        int sum = 0;
        painter->save();
        for (int i = 0; i < 3; ++i) {
            sum += shares[i].toInt();
            // Each edge comes from the running sum, not from a width rounded alone, so the parts
            // meet without gaps. With a bar 84 wide and shares 333, 333 and 334, the edges lie at
            // 27, 55 and 84.
            const int right = bar.left() + bar.width() * sum / 1000;
            painter->fillRect(QRect(left, bar.top(), right - left, bar.height()), colours[i]);
            left = right;
        }
        painter->setPen(QColor(90, 90, 90));
        // A one-pixel pen draws a pixel beyond the rectangle's width and height, hence one less of
        // each.
        painter->drawRect(bar.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(90, 0));
    }
};

} // namespace

OpeningTreePane::OpeningTreePane(QWidget* parent) : QDockWidget(tr("Opening Tree"), parent) {
    // QMainWindow finds a dock by its object name when it saves and restores its layout.
    setObjectName("OpeningTreePane");
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    games_ = new QLabel(body);
    note_ = new QLabel(body);
    note_->setWordWrap(true);
    note_->hide();
    progress_ = new QProgressBar(body);
    progress_->hide();
    moves_ = new QTreeWidget(body);
    moves_->setColumnCount(Columns);
    moves_->setHeaderLabels({tr("Move"), tr("Games"), tr("White / draw / Black"), tr("Score"),
                             tr("Rating"), tr("Year")});
    moves_->setRootIsDecorated(false);
    moves_->setUniformRowHeights(true);
    moves_->setAllColumnsShowFocus(true);
    // The view doesn't own its delegate, so the delegate gets the view as parent to be deleted
    // with it.
    moves_->setItemDelegateForColumn(BarColumn, new ScoreBarDelegate(moves_));
    moves_->header()->setStretchLastSection(false);
    moves_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of all sections and would undo this one.
    moves_->header()->setSectionResizeMode(BarColumn, QHeaderView::Stretch);
    layout->addWidget(games_);
    layout->addWidget(note_);
    layout->addWidget(progress_);
    layout->addWidget(moves_);
    setWidget(body);
    connect(moves_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ChooseItem(item); });
    // Activation brings in the keyboard, as with Enter on the current row.
    connect(moves_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ChooseItem(item); });
    Refresh();
}

OpeningTreePane::~OpeningTreePane() {
    // The workers report to this pane: they end before it does.
    index_.Cancel();
}

void OpeningTreePane::SetStore(const pgnDataMan* store) {
    // Ends the earlier build and takes a new generation; with a null store that is all that
    // happens.
    ForgetStore();
    if (!store) return;
    // Copied for the callback, so its reports keep this build's number after generation_ has moved
    // on.
    const int generation = generation_;
    // At least 1, since a QProgressBar with the range 0 to 0 shows a busy sign instead of
    // progress.
    progress_->setRange(0, std::max(store->GetGameCount(), 1));
    ShowProgress(0);
    progress_->show();
    // Comes after show(), because Refresh tells by the progress bar whether to say that indexing
    // is under way.
    Refresh();
    // The callback may run on a worker thread, where widgets must not be touched; the queued call
    // brings the report to the pane's own thread.
    index_.Build(*store, 0, [this, generation](int indexed, int games) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, indexed, games] { BuildProgressed(generation, indexed, games); },
            Qt::QueuedConnection);
    });
}

void OpeningTreePane::ForgetStore() {
    index_.Cancel();
    // Reports queued before the cancel are still delivered; the new number makes BuildProgressed
    // ignore them.
    ++generation_;
    progress_->hide();
    Refresh();
}

void OpeningTreePane::BuildProgressed(int generation, int indexed, int games) {
    if (generation != generation_) return;
    // The workers' reports may come in another order than they were sent.
    if (indexed > progress_->value()) ShowProgress(indexed);
    // Finished only when a report counts all the games and the index itself says it is ready.
    if (indexed < games || !index_.Ready()) return;
    progress_->hide();
    Refresh();
    emit IndexReady();
}

void OpeningTreePane::ShowProgress(int indexed) {
    const QLocale locale;
    progress_->setValue(indexed);
    progress_->setFormat(tr("Indexing %1 of %2 games")
                             .arg(locale.toString(indexed), locale.toString(progress_->maximum())));
}

void OpeningTreePane::ShowPosition(const Position& position, bool chess960) {
    // Kept even when the index isn't ready, so the Refresh at the end of the build can show it.
    shown_ = position;
    chess960_ = chess960;
    havePosition_ = true;
    ShowNote({});
    Refresh();
}

void OpeningTreePane::ShowNoPosition() {
    havePosition_ = false;
    ShowNote({});
    Refresh();
}

void OpeningTreePane::ShowNote(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

void OpeningTreePane::Refresh() {
    moves_->clear();
    // Cleared along with the rows: the number of a row is the index of its move here.
    shownMoves_.clear();
    if (!index_.Ready()) {
        games_->setText(!progress_->isHidden() ? tr("Indexing the file's games…") : QString());
        return;
    }
    if (!havePosition_) {
        games_->clear();
        return;
    }
    const PositionTree tree = index_.TreeOf(shown_, chess960_);
    const QLocale locale;
    games_->setText(tree.reached.games == 1
                        ? tr("1 game")
                        : tr("%1 games").arg(locale.toString(tree.reached.games)));
    for (const TreeMove& move : tree.moves) {
        const MoveStats& s = move.stats;
        auto* item = new QTreeWidgetItem(moves_);
        item->setText(MoveColumn, QString::fromStdString(move.san));
        item->setText(GamesColumn, locale.toString(s.games));
        item->setText(ScoreColumn, Percent(s.whiteWins, s.games) + " / " +
                                       Percent(s.draws, s.games) + " / " +
                                       Percent(s.blackWins, s.games));
        // The percentages are of all games, the bar only of those counted as a win, draw or loss.
        // With 10 games of 4 wins, 2 draws and 2 losses, the text reads 40%, 20% and 20%, and the
        // bar's shares are 500, 250 and 250.
        const int decided = s.whiteWins + s.draws + s.blackWins;
        if (decided)
            item->setData(BarColumn, ShareRole,
                          QList<QVariant>{
                              // Black's share is what remains, so the three add up to exactly 1000
                              // and the bar is filled to its end: one game of each gives 333, 333
                              // and 334.
                              Permille(s.whiteWins, decided), Permille(s.draws, decided),
                              1000 - Permille(s.whiteWins, decided) - Permille(s.draws, decided)});
        // Without rated games, or with year 0, the cell stays empty instead of showing a zero.
        item->setText(RatingColumn, s.ratedGames ? QString::number(s.AverageRating()) : QString());
        item->setText(YearColumn, s.latestYear ? QString::number(s.latestYear) : QString());
        for (const int column : {GamesColumn, ScoreColumn, RatingColumn, YearColumn})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        shownMoves_.push_back(move);
    }
    // Rebuilt after a click on one of its rows, the list would repaint that row alone.
    moves_->viewport()->update();
}

void OpeningTreePane::ChooseItem(QTreeWidgetItem* item) {
    const int row = moves_->indexOfTopLevelItem(item);
    // The row is -1 for an item that is not at the top level of the list.
    if (row < 0 || row >= static_cast<int>(shownMoves_.size())) return;
    const TreeMove& move = shownMoves_[static_cast<size_t>(row)];
    emit MoveChosen(QString::fromStdString(move.san), move.move);
}
