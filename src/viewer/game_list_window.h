// The game list: a window of its own beside the main window, with a search field over a
// sortable table of the file's games. It follows the main window's game, and Enter or a
// double click shows the chosen game there.
#pragma once

#include <functional>

#include <QWidget>

#include "game_list_model.h"

class QLabel;
class QLineEdit;
class QTableView;
class pgnDataMan;

class GameListWindow : public QWidget {
  public:
    // owner is the main window's frame; showGame shows a game number there.
    GameListWindow(QWidget* owner, const pgnDataMan& store, std::function<void(int)> showGame);

    // Shows the list with the current game selected and in view, the search field focused;
    // reads the store's games the first time, and again after it changed. board is where the
    // owner's board stands in its client area.
    void Open(int currentGame, const QRect& board);
    // The main window shows game now.
    void Follow(int game);
    // Before the store lets go of its texts, and after it read a file.
    void StoreChanging();
    void StoreChanged();

    // Puts the list beside the owner's board and controls on the screen (its available
    // area), its columns fitted to the room there.
    void PlaceBeside(const QWidget& owner, const QRect& screen, const QRect& board);

    // For tests: the search field, the count above the table, the table.
    QLineEdit* SearchField() const { return search_; }
    QLabel* CountLabel() const { return count_; }
    QTableView* Table() const { return table_; }
    const GameListModel& Model() const { return model_; }

  protected:
    // Escape closes the list; the search field and the table leave it to the window.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the list, read afresh where the store changed, with the current game selected.
    void ShowList(int currentGame);
    void Search(const QString& text);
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
