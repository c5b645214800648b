// The game list: a pane docked in the main window's right column, beside the board and its
// controls, never over them, with a search field over a sortable table of the file's games.
// It follows the main window's game, and Enter or a double click shows the chosen game there.
#pragma once

#include <functional>

#include <QDockWidget>

#include "game_list_model.h"

class QLabel;
class QLineEdit;
class QMainWindow;
class QTableView;
class pgnDataMan;

class GameListWindow : public QDockWidget {
  public:
    // owner is the main window's frame; showGame shows a game number there.
    GameListWindow(QMainWindow* owner, const pgnDataMan& store, std::function<void(int)> showGame);

    // Shows the list with the current game selected and in view, the search field focused;
    // reads the store's games the first time, and again after it changed. Where it was not
    // shown, it takes width pixels of the owner's right column: the owner's frame grows by them
    // where it may, and else its client area gives them up.
    void Open(int currentGame, int width);
    // The main window shows game now.
    void Follow(int game);
    // Before the store lets go of its texts, and after it read a file.
    void StoreChanging();
    void StoreChanged();

    // For tests: the search field, the count above the table, the table.
    QLineEdit* SearchField() const { return search_; }
    QLabel* CountLabel() const { return count_; }
    QTableView* Table() const { return table_; }
    const GameListModel& Model() const { return model_; }

  protected:
    // Escape closes the list and gives the keys back to the board; the search field and the
    // table leave it to the list.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the list, read afresh where the store changed, with the current game selected.
    void ShowList(int currentGame);
    void SelectFirstMatch();
    void SelectRow(int row);
    void ShowSelectedGame();
    void ShowCount();

    GameListModel model_;
    std::function<void(int)> showGame_;
    QLineEdit* search_;
    QLabel* count_;
    QTableView* table_;
    int current_ = 0;
    bool stale_ = true;
};
