/*
 * Serves the list of games to Qt's views as a flat table whose rows are game numbers in the order
 * last worked out. A change of search, sorting or position index becomes a request to the row
 * worker; its answer comes back through a queued call on the model's own thread, which swaps the
 * rows in. Cell texts are read from the tag index when a view asks for them. The worker reads the
 * index and the half-move counts, so it has to be gone before either is stopped or rebuilt.
 */
#include "game_list_model.h"

#include <algorithm>
#include <optional>
#include <string>

#include "dataman.h"
#include "platform/text_codec.h"
#include "tag_pairs.h"

namespace {

// headerData picks a title by column number, so the order here must follow the model's column
// constants.
constexpr const char* ColumnTitles[] = {"No.",       "White",     "Black",     "Result",
                                        "Date",      "Event",     "Round",     "ECO",
                                        "White Elo", "Black Elo", "Half-moves",
                                        "Reached at"};

// The tag a column shows; -1 for the number and the half-moves.
int TagOfColumn(int column) {
    // The tag columns stand side by side in the order of ListTag: the White column gives 0, the
    // one after it 1.
    return column >= GameListModel::WhiteColumn && column <= GameListModel::BlackEloColumn
               ? column - GameListModel::WhiteColumn
               : -1;
}

bool IsNumeric(int column) {
    return column == GameListModel::NumberColumn || column == GameListModel::RoundColumn ||
           column == GameListModel::WhiteEloColumn || column == GameListModel::BlackEloColumn ||
           column == GameListModel::HalfMovesColumn || column == GameListModel::ReachedColumn;
}

// A column that shows neither a tag nor the half-moves sets just the direction and leaves the kind
// as a new key has it.
GameOrderKey OrderKeyOf(int column, Qt::SortOrder order) {
    GameOrderKey key;
    key.descending = order == Qt::DescendingOrder;
    if (column == GameListModel::HalfMovesColumn) {
        key.kind = GameOrderKey::HalfMoves;
    } else if (TagOfColumn(column) >= 0) {
        key.kind = IsNumeric(column) ? GameOrderKey::Numeric : GameOrderKey::Text;
        key.tag = ListTag(TagOfColumn(column));
    }
    return key;
}

} // namespace

GameListModel::GameListModel(const pgnDataMan& store) : store_(store) {}

GameListModel::~GameListModel() {
    // The rows' work reads the counts.
    work_.reset();
    halfMoves_.Stop();
}

void GameListModel::Reload() {
    beginResetModel();
    work_.reset();
    halfMoves_.Stop();
    index_.Build(store_);
    halfMoves_.Start(store_, [this] {
        // From the counting thread: the view hears of it on its own.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Without rows the last index would be row -1, which is no valid range to
                // announce.
                if (!shown_.empty())
                    emit dataChanged(index(0, HalfMovesColumn),
                                     index(int(shown_.size()) - 1, HalfMovesColumn));
            },
            Qt::QueuedConnection);
    });
    work_ = std::make_unique<GameListRows>(index_, halfMoves_, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The call was queued, so Clear may have dropped the worker before it runs.
                if (!work_) return;
                if (std::optional<GameListRows::Rows> rows = work_->Take())
                    ShowRows(std::move(*rows));
            },
            Qt::QueuedConnection);
    });
    work_->Ask(Asked());
    // Waits for the first rows so that the views come out of the reset with a filled list.
    // TakeRows is used because ShowRows would open a second reset or layout change inside this
    // one.
    if (std::optional<GameListRows::Rows> rows = work_->Wait()) TakeRows(std::move(*rows));
    endResetModel();
}

// The query and the sort order stay, and the next Reload asks with them.
void GameListModel::Clear() {
    beginResetModel();
    work_.reset();
    halfMoves_.Stop();
    index_ = GameTagIndex();
    // Swapping with a temporary gives the memory back, which clear() need not do.
    std::vector<uint32_t>().swap(shown_);
    position_.Forget();
    shownReach_.reset();
    endResetModel();
}

// The position part of the query goes to position_ first, since Among has to answer for that
// position; the rest is searched as text.
GameListRows::Request GameListModel::Asked() {
    PositionTerm term = SplitPositionTerm(query_);
    position_.Ask(term.fen);
    return {std::move(term.rest), OrderKeyOf(sortColumn_, sortOrder_), nullptr, position_.Among()};
}

// Before a file is loaded there is no worker; the query is kept for Reload.
void GameListModel::SetSearch(std::string_view query) {
    query_ = query;
    if (work_) work_->Ask(Asked());
}

void GameListModel::SetPositionIndex(const PositionIndex* index) {
    position_.SetIndex(index);
    PositionIndexChanged();
}

void GameListModel::PositionIndexChanged() {
    position_.Forget();
    // Rows found without a position term don't depend on the position index, so they stay as they
    // are.
    if (work_ && SplitPositionTerm(query_).asked) work_->Ask(Asked());
}

std::string GameListModel::SearchNote() const {
    const PositionTerm term = SplitPositionTerm(query_);
    if (term.asked && term.fen.empty())
        return "position: wants a FEN, or press the Position button for the board's";
    return position_.Note();
}

void GameListModel::sort(int column, Qt::SortOrder order) {
    // Qt passes column -1 to ask for no sorting; the order in force then stays.
    if (column < 0 || column >= ColumnCount) return;
    sortColumn_ = column;
    sortOrder_ = order;
    if (work_) work_->Ask(Asked());
}

// Call it between the begin and end of a reset or layout change, as it replaces the rows the views
// read.
void GameListModel::TakeRows(GameListRows::Rows rows) {
    shown_ = std::move(rows.games);
    shownFor_ = std::move(rows.request);
    const std::shared_ptr<const PositionReach> reach = position_.Reach();
    // position_ may already have moved on to a later query than the one these rows answer. Its
    // half-moves are used just when the rows were made among its own list of games, compared by
    // address; otherwise the column stays empty.
    shownReach_ = reach && shownFor_.among.get() == &reach->games ? reach : nullptr;
}

void GameListModel::ShowRows(GameListRows::Rows rows) {
    // Compared before TakeRows overwrites shownFor_. The same query among the same games means
    // that just the order changed, so a layout change will do and the selection survives.
    const bool searched =
        rows.request.query != shownFor_.query || rows.request.among != shownFor_.among;
    if (searched) {
        beginResetModel();
        TakeRows(std::move(rows));
        endResetModel();
    } else {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The selection and the current row stay on their games.
        const QModelIndexList before = persistentIndexList();
        // Noted as game numbers before the rows change. If the rows go from games 7, 3, 10 to 10,
        // 3, 7, an index on row 0 stands for game 7 and moves to row 2.
        std::vector<int> games;
        for (const QModelIndex& i : before) games.push_back(GameAt(i.row()));
        TakeRows(std::move(rows));
        QModelIndexList after;
        for (size_t k = 0; k < games.size(); ++k)
            after.push_back(index(RowOf(games[k]), before[int(k)].column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    emit Settled(searched);
}

size_t GameListModel::GetMemoryUse() const {
    return index_.GetMemoryUse() + halfMoves_.GetMemoryUse() +
           shown_.capacity() * sizeof(uint32_t) + (work_ ? work_->GetMemoryUse() : 0);
}

// Takes a game number from 1, while shown_ counts from 0. The rows may be in any sort order, so
// the search goes through them one by one; -1 means the game isn't shown.
int GameListModel::RowOf(int game) const {
    const auto found = std::find(shown_.begin(), shown_.end(), uint32_t(game - 1));
    return found == shown_.end() ? -1 : int(found - shown_.begin());
}

int GameListModel::ReachedAt(int row) const {
    return shownReach_ && row >= 0 && row < rowCount() ? shownReach_->HalfMoveOf(GameAt(row)) : -1;
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(shown_.size())) return {};
    if (role == Qt::TextAlignmentRole) {
        return IsNumeric(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                         : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    const int game = GameAt(index.row());
    if (index.column() == NumberColumn) return game;
    if (index.column() == HalfMovesColumn) {
        // A negative count means there is none to show yet; the cell stays empty until Reload's
        // queued dataChanged makes the views read it again.
        const int halfMoves = halfMoves_.Get(game);
        return halfMoves < 0 ? QVariant() : QVariant(halfMoves);
    }
    if (index.column() == ReachedColumn) {
        const int reached = ReachedAt(index.row());
        return reached < 0 ? QVariant() : QVariant(reached);
    }
    // The number, half-move and reached columns have returned above, so TagOfColumn can't give -1
    // here for a column of the model.
    return DecodeBytes(UnescapeTagValue(index_.Tag(game, ListTag(TagOfColumn(index.column())))));
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return QString::fromLatin1(ColumnTitles[section]);
}
