// The rows of the game list: every game of the store, sorted by a column and narrowed by a
// search, their tags read from the held texts when a row is shown. The search and the sort
// are worked out off the window's thread (GameListRows); the rows follow when they are done.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <QAbstractTableModel>

#include "game_list_rows.h"
#include "game_tag_index.h"
#include "half_move_counts.h"
#include "position_filter.h"

class PositionIndex;
class pgnDataMan;

class GameListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        NumberColumn,
        WhiteColumn,
        BlackColumn,
        ResultColumn,
        DateColumn,
        EventColumn,
        RoundColumn,
        EcoColumn,
        WhiteEloColumn,
        BlackEloColumn,
        HalfMovesColumn,
        // Where the game reaches the position searched for.
        ReachedColumn,
        ColumnCount
    };

    explicit GameListModel(const pgnDataMan& store);
    ~GameListModel() override;

    // Reads the store's games afresh, in the order and with the search of the moment, and
    // shows them before it returns.
    void Reload();
    // Forgets the games before the store lets go of their texts.
    void Clear();
    // Starts a search, dropping the one running; query is UTF-8, see GameSearch, with
    // "position:" and a FEN for the games that reach it (see PositionFilter).
    void SetSearch(std::string_view query);
    // The index the position search asks, null for none; it is to tell PositionIndexChanged
    // when it was built or let go.
    void SetPositionIndex(const PositionIndex* index);
    void PositionIndexChanged();
    // True when the rows answer the latest search and sort.
    bool IsSettled() const { return !work_ || !work_->IsWorking(); }

    int GetGameCount() const { return index_.GetGameCount(); }
    // The game number of a row, and the row of a game number (-1 when it is not shown).
    int GameAt(int row) const { return static_cast<int>(shown_[size_t(row)]) + 1; }
    int RowOf(int game) const;
    // Where the game of a row reaches the position searched for; -1 when none is.
    int ReachedAt(int row) const;
    // True when the rows answer a position search.
    bool ShowsReach() const { return shownReach_ != nullptr; }
    // A word on the latest search for the status line: how its position search stands.
    std::string SearchNote() const;
    // Bytes held for the rows, beside the store's texts.
    size_t GetMemoryUse() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Starts sorting; ties keep the order of the games in the file.
    void sort(int column, Qt::SortOrder order) override;

  signals:
    // The rows answer a new search (searched) or are in a new order.
    void Settled(bool searched);

  private:
    GameListRows::Request Asked();
    void ShowRows(GameListRows::Rows rows);
    void TakeRows(GameListRows::Rows rows);

    const pgnDataMan& store_;
    GameTagIndex index_;
    HalfMoveCounts halfMoves_;
    std::string query_;
    PositionFilter position_;
    int sortColumn_ = NumberColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // The games shown, from 0, and the request they answer.
    std::vector<uint32_t> shown_;
    GameListRows::Request shownFor_;
    // Where the games shown reach the position they were searched for; null for no position.
    std::shared_ptr<const PositionReach> shownReach_;
    // Works for the index of the moment; ends before it changes.
    std::unique_ptr<GameListRows> work_;
};
