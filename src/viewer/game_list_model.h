// The rows of the game list: every game of the store, sorted by a column and narrowed by a
// search, their tags read from the held texts when a row is shown.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QAbstractTableModel>

#include "game_tag_index.h"
#include "half_move_counts.h"

class pgnDataMan;

class GameListModel : public QAbstractTableModel {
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
        ColumnCount
    };

    explicit GameListModel(const pgnDataMan& store);
    ~GameListModel() override;

    // Reads the store's games afresh, in the order and with the search of the moment.
    void Reload();
    // Forgets the games before the store lets go of their texts.
    void Clear();
    // query is UTF-8; see GameSearch.
    void SetSearch(std::string_view query);

    int GetGameCount() const { return index_.GetGameCount(); }
    // The game number of a row, and the row of a game number (-1 when it is not shown).
    int GameAt(int row) const { return static_cast<int>(rows_[size_t(row)]) + 1; }
    int RowOf(int game) const;
    // Bytes held for the rows, beside the store's texts.
    size_t GetMemoryUse() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Ties keep the order of the games in the file.
    void sort(int column, Qt::SortOrder order) override;

  private:
    void ApplySearch();
    void ShowMatchingRows();
    void SortOrder();

    const pgnDataMan& store_;
    GameTagIndex index_;
    HalfMoveCounts halfMoves_;
    std::string query_;
    int sortColumn_ = NumberColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // Every game, from 0, in the sort order; the games that match the search, in that order.
    std::vector<uint32_t> order_;
    std::vector<uint32_t> rows_;
    std::vector<bool> matches_;
};
