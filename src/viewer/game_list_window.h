// The game list: a pane docked in the main window's right column, beside the board and its
// controls, never over them, with a search field over a sortable table of the file's games.
// It follows the main window's game, and Enter or a double click shows the chosen game there,
// where a position was searched for at the half-move where the game reaches it.
#pragma once

#include <functional>
#include <string>

#include <QDockWidget>

#include "game_list_model.h"

class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTableView;
class pgnDataMan;

class GameListWindow : public QDockWidget {
  public:
    // owner is the main window's frame; showGame shows a game number there, at a half-move or,
    // with -1, at its start.
    using ShowGame = std::function<void(int game, int halfMove)>;
    GameListWindow(QMainWindow* owner, const pgnDataMan& store, ShowGame showGame);

    // The position search asks index, of which PositionIndexChanged is told; the Position
    // button searches for the position that board gives.
    void SeekPositions(const PositionIndex* index, std::function<Position()> board);
    void PositionIndexChanged();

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
    QPushButton* PositionButton() const { return positionButton_; }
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
    void SearchBoardPosition();

    GameListModel model_;
    ShowGame showGame_;
    std::function<Position()> board_;
    QLineEdit* search_;
    QPushButton* positionButton_;
    QLabel* count_;
    QTableView* table_;
    int current_ = 0;
    bool stale_ = true;
};
