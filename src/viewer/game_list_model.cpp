/*
 * Feeds a Qt table view from three layers: the tag index and half-move counts hold the data,
 * order_ lists the games in sort order, and rows_ keeps those of order_ that match the search.
 * Reload rebuilds all layers, a new search redoes the matches and rows, and a new sort redoes the
 * order and rows. The vectors hold games from 0, while the index, the counts and the public
 * methods number them from 1. Half-moves are counted on another thread, and the view is told
 * through a queued call.
 */
#include "game_list_model.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <string>

#include "dataman.h"
#include "game_search.h"
#include "platform/text_codec.h"
#include "tag_pairs.h"

namespace {

constexpr const char* ColumnTitles[] = {"No.",       "White",     "Black",     "Result",
                                        "Date",      "Event",     "Round",     "ECO",
                                        "White Elo", "Black Elo", "Half-moves"};

// The tag a column shows; -1 for the number and the half-moves.
int TagOfColumn(int column) {
    // Relies on the tag columns standing together in the enum, in the order of ListTag:
    // WhiteColumn, 1, gives 0 and BlackEloColumn, 9, gives 8.
    return column >= GameListModel::WhiteColumn && column <= GameListModel::BlackEloColumn
               ? column - GameListModel::WhiteColumn
               : -1;
}

bool IsNumeric(int column) {
    return column == GameListModel::NumberColumn || column == GameListModel::RoundColumn ||
           column == GameListModel::WhiteEloColumn || column == GameListModel::BlackEloColumn ||
           column == GameListModel::HalfMovesColumn;
}

// A round such as "2.10" as 2 and 10, so that it sorts after "2.9".
constexpr int64_t MissingNumber = std::numeric_limits<int64_t>::max();

// Packs both parts into one integer, the major part above the low 31 bits: "2.9" gives 4294967305
// and "2.10" gives 4294967306. Text without a leading number, such as "?" or an empty tag, gives
// MissingNumber. The limits keep minor out of major's bits and every real key below MissingNumber.
int64_t NumericKey(std::string_view text) {
    int64_t major = 0, minor = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, major);
    if (error != std::errc() || major < 0 || major > (int64_t(1) << 30)) return MissingNumber;
    if (next < end && *next == '.') {
        std::from_chars(next + 1, end, minor);
        minor = std::clamp<int64_t>(minor, 0, (int64_t(1) << 30) - 1);
    }
    return major << 31 | minor;
}

} // namespace

GameListModel::GameListModel(const pgnDataMan& store) : store_(store) {}

GameListModel::~GameListModel() {
    // The counting thread's callback captures this, so counting ends before the members are
    // destroyed.
    halfMoves_.Stop();
}

void GameListModel::Reload() {
    beginResetModel();
    halfMoves_.Stop();
    index_.Build(store_);
    // Started before the sort below, which waits for these counts when the list is sorted by
    // half-moves.
    halfMoves_.Start(store_, [this] {
        // From the counting thread: the view hears of it on its own.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // By the time this runs, a search or Clear may have emptied the rows, and there
                // would be no last row to name.
                if (!rows_.empty())
                    emit dataChanged(index(0, HalfMovesColumn),
                                     index(int(rows_.size()) - 1, HalfMovesColumn));
            },
            Qt::QueuedConnection);
    });
    // SortOrder fills order_ at the size it has, so the resize comes first; ApplySearch then reads
    // the finished order.
    order_.resize(size_t(index_.GetGameCount()));
    SortOrder();
    ApplySearch();
    endResetModel();
}

void GameListModel::Clear() {
    beginResetModel();
    halfMoves_.Stop();
    index_ = GameTagIndex();
    // Swapping with an empty vector gives the memory back, which clear() need not do. The query
    // and the sort column stay for the next Reload.
    std::vector<uint32_t>().swap(order_);
    std::vector<uint32_t>().swap(rows_);
    std::vector<bool>().swap(matches_);
    endResetModel();
}

void GameListModel::SetSearch(std::string_view query) {
    beginResetModel();
    query_ = query;
    ApplySearch();
    endResetModel();
}

void GameListModel::ApplySearch() {
    const GameSearch search(query_);
    const int games = index_.GetGameCount();
    // Indexed by game and not by row, so the matches stay valid when only the sorting changes.
    matches_.assign(size_t(games), true);
    if (!search.IsEmpty()) {
        for (int game = 1; game <= games; ++game)
            matches_[size_t(game) - 1] = search.Matches(index_.Tags(game));
    }
    ShowMatchingRows();
}

void GameListModel::ShowMatchingRows() {
    rows_.clear();
    for (const uint32_t game : order_) {
        if (matches_[game]) rows_.push_back(game);
    }
    rows_.shrink_to_fit();
}

size_t GameListModel::GetMemoryUse() const {
    // vector<bool> packs its flags as bits, so 800 of them count as 100 bytes.
    return index_.GetMemoryUse() + halfMoves_.GetMemoryUse() +
           (order_.capacity() + rows_.capacity()) * sizeof(uint32_t) + matches_.capacity() / 8;
}

int GameListModel::RowOf(int game) const {
    // Game 0 wraps to the largest uint32_t, matches no row and gives -1.
    const auto found = std::find(rows_.begin(), rows_.end(), uint32_t(game - 1));
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

void GameListModel::SortOrder() {
    std::iota(order_.begin(), order_.end(), 0u);
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // Games without the tag come last either way.
    const auto sortBy = [&](const auto& keys, const auto& missing) {
        std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
            // Decided before the direction is looked at: a missing key never goes before a present
            // one, and two missing keys are equal.
            if (keys[a] == missing || keys[b] == missing)
                return keys[b] == missing && keys[a] != missing;
            // Descending swaps the comparison instead of reversing the result, which would turn
            // ties around and bring the missing keys to the front.
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
    };
    const int tag = TagOfColumn(sortColumn_);
    if (sortColumn_ == NumberColumn) {
        // Game numbers have no ties, so reversing is enough here.
        if (descending) std::reverse(order_.begin(), order_.end());
    } else if (IsNumeric(sortColumn_)) {
        std::vector<int64_t> keys(order_.size());
        if (sortColumn_ == HalfMovesColumn) halfMoves_.Wait();
        for (size_t i = 0; i < keys.size(); ++i) {
            const int game = int(i) + 1;
            keys[i] = sortColumn_ == HalfMovesColumn ? halfMoves_.Get(game)
                                                     : NumericKey(index_.Tag(game, ListTag(tag)));
        }
        sortBy(keys, MissingNumber);
    } else {
        // Folded, so that "Réti" sorts beside "Reti"; held only while sorting.
        std::vector<std::string> keys(order_.size());
        for (size_t i = 0; i < keys.size(); ++i)
            AppendFolded(keys[i], index_.Tag(int(i) + 1, ListTag(tag)));
        // A key left empty counts as missing, so those games go last in both directions.
        sortBy(keys, std::string());
    }
}

void GameListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row stay on their games.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> games;
    // Row numbers lose their meaning once rows_ is rebuilt, so the games are noted first. The same
    // games stay shown, so RowOf finds each one again.
    for (const QModelIndex& i : before) games.push_back(GameAt(i.row()));
    sortColumn_ = column;
    sortOrder_ = order;
    SortOrder();
    ShowMatchingRows();
    QModelIndexList after;
    for (size_t k = 0; k < games.size(); ++k)
        after.push_back(index(RowOf(games[k]), before[int(k)].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    if (role == Qt::TextAlignmentRole) {
        return IsNumeric(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                         : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    const int game = GameAt(index.row());
    if (index.column() == NumberColumn) return game;
    if (index.column() == HalfMovesColumn) {
        const int halfMoves = halfMoves_.Get(game);
        // A negative count leaves the cell blank; the dataChanged sent from Reload's callback
        // makes the view ask again.
        return halfMoves < 0 ? QVariant() : QVariant(halfMoves);
    }
    return DecodeBytes(UnescapeTagValue(index_.Tag(game, ListTag(TagOfColumn(index.column())))));
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return QString::fromLatin1(ColumnTitles[section]);
}
